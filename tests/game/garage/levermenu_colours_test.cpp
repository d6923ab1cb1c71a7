// The four small-part colours: stored per moped in "mopo", shown on the moped's parts, and the
// first-run values.
#include <gtest/gtest.h>

#include "levermenu_fixture.h"

namespace {

using levermenu_test::LeverScene;

// Through the registered operation, as the buttons and the ride start reach it.
void apply(game::levermenuparent& c, int slot, int num) {
    // The slot is part of the operation's name and the colour is its argument: slot 2 with colour
    // 1 sends "asennaosatyyppi2" with 1.
    c.obj().sendMessage("asennaosatyyppi" + std::to_string(slot), num);
}

TEST(LeverColours, EachSlotColoursItsPartsAndStoresTheColourForTheMoped) {
    struct Case {
        int slot;
        const char* key;
        std::vector<std::string> parts;
    } cases[] = {{0, "kahvavarijoo7", {"kahva", "kahva2"}},
                 {1, "tankovarijoo7", {"tanko"}},
                 {2, "ratasvarijoo7", {"ratas0", "ratas1", "ratas2"}},
                 {3, "penkkivarijoo7", {"penkki"}}};
    for (const Case& c : cases) {
        // A new scene for each slot, so that colours left by an earlier case cannot be counted
        // below.
        LeverScene s;
        s.buildMoped();
        s.prefs().setInt("mopo", 7);
        apply(*s.colours, c.slot, 1);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.prefs().getInt(c.key), 1);
        EXPECT_EQ(s.colours->mopo, 7);
        // The seat has its own colour table; the other three slots share one.
        const engine::Material* want = c.slot == 3 ? s.seat(1) : s.vari(1);
        for (const auto& part : c.parts) EXPECT_EQ(s.shown(part), want) << part;
        // Nothing of the other slots changed.
        int coloured = 0;
        // Every part starts with the original material, so the number of parts that differ from it
        // must equal the slot's own count, for example 3 for the sprocket.
        for (const char* p : {"kahva", "kahva2", "tanko", "ratas0", "ratas1", "ratas2", "penkki"})
            coloured += s.shown(p) != s.original.get();
        EXPECT_EQ(coloured, static_cast<int>(c.parts.size()));
    }
}

// The same component serves both presses, so it has to read "mopo" afresh each time. Colour 2 goes
// under moped 2 and colour 1 under moped 9, and the handlebar shows the last one.
TEST(LeverColours, PressColoursTheMopedInMopoAfterASwitch) {
    LeverScene s;
    s.buildMoped();
    s.prefs().setInt("mopo", 2);
    s.colours->asennaosatyyppi1(2);
    s.prefs().setInt("mopo", 9);
    s.colours->asennaosatyyppi1(1);
    EXPECT_EQ(s.prefs().getInt("tankovarijoo2"), 2);
    EXPECT_EQ(s.prefs().getInt("tankovarijoo9"), 1);
    EXPECT_EQ(s.shown("tanko"), s.vari(1));
}

// Mopeds 5, 0 and 31 are the contrast: there only the first material slot is coloured and the
// second keeps the original.
TEST(LeverColours, SeatOfMopedsThreeFourAndTwentyTwoHasTwoSlots) {
    for (int moped : {3, 4, 22, 5, 0, 31}) {
        LeverScene s;
        s.buildMoped();
        s.prefs().setInt("mopo", moped);
        s.colours->asennaosatyyppi3(1);
        const bool two = moped == 3 || moped == 4 || moped == 22;
        SCOPED_TRACE(moped);
        EXPECT_EQ(s.shown("penkki", 0), s.seat(1));
        EXPECT_EQ(s.shown("penkki", 1), two ? s.seat(1) : s.original.get());
        // Both slots must survive in either case; colouring the first must not drop the second.
        EXPECT_EQ(s.renderer("penkki").materialCount(), 2);
        EXPECT_EQ(s.colours->mats.size(), two ? 2u : 0u);
    }
}

// The first lever is left out but the second is built, so a missing "kahva" must not keep "kahva2"
// from its colour. Without "ratasparent" there are no sprocket pieces at all, and the choice is
// stored even so.
TEST(LeverColours, MissingPartsAreSkippedAndTheChoiceStillStored) {
    LeverScene s;
    s.buildMoped({"kahva", "tanko", "penkki", "ratasparent"});
    s.prefs().setInt("mopo", 6);
    for (int slot = 0; slot < 4; ++slot) apply(*s.colours, slot, 1);
    EXPECT_EQ(s.shown("kahva2"), s.vari(1));
    for (const char* key : {"kahvavarijoo6", "tankovarijoo6", "ratasvarijoo6", "penkkivarijoo6"})
        EXPECT_EQ(s.prefs().getInt(key), 1) << key;
}

TEST(LeverColours, ShortSprocketKeepsWhatWasColouredBeforeTheGap) {
    LeverScene s;
    // Two pieces are built, so "ratas2" is the gap. "mopo" is never set in this test, and the
    // choice is stored under moped 0.
    s.buildMoped({}, 2);
    s.colours->asennaosatyyppi2(2);
    EXPECT_EQ(s.shown("ratas0"), s.vari(2));
    EXPECT_EQ(s.shown("ratas1"), s.vari(2));
    EXPECT_EQ(s.prefs().getInt("ratasvarijoo0"), 2);
}

// The lever table holds colours 0 to 2, so 3 is the first number past its end, and -1 lies below
// the start of the seat's. Neither may throw out of the operation or change a material.
TEST(LeverColours, ColourOutsideTheTableStopsTheOperationWithoutHarm) {
    LeverScene s;
    s.buildMoped();
    s.prefs().setInt("mopo", 1);
    engine::GameObject& window = s.colours->obj();
    // A stored 2 makes a wrong write visible: the refused colour 3 would replace it.
    s.prefs().setInt("kahvavarijoo1", 2);
    // Levers colour before they store: nothing changes.
    window.sendMessage("asennaosatyyppi0", 3);
    EXPECT_EQ(s.prefs().getInt("kahvavarijoo1"), 2);
    EXPECT_EQ(s.shown("kahva"), s.original.get());
    // The seat stores first, as a press does, then finds no such colour.
    window.sendMessage("asennaosatyyppi3", -1);
    EXPECT_EQ(s.prefs().getInt("penkkivarijoo1"), -1);
    EXPECT_EQ(s.shown("penkki"), s.original.get());
    EXPECT_TRUE(engine::logtail::contains("no colour -1"));
}

TEST(LeverColours, StoredColoursAppliedAtRideStartShowOnTheRiddenMoped) {
    LeverScene s;
    s.buildMoped();
    // Moped 22 has a two-slot seat, so the stored seat colour must reach slot 1 as well.
    s.prefs().setInt("mopo", 22);
    s.prefs().setInt("kahvavarijoo22", 2);
    s.prefs().setInt("tankovarijoo22", 1);
    s.prefs().setInt("ratasvarijoo22", 0);
    s.prefs().setInt("penkkivarijoo22", 1);
    engine::GameObject& window = s.colours->obj();
    window.sendMessage("asennaosatyyppi0", s.prefs().getInt("kahvavarijoo22"));
    window.sendMessage("asennaosatyyppi1", s.prefs().getInt("tankovarijoo22"));
    window.sendMessage("asennaosatyyppi2", s.prefs().getInt("ratasvarijoo22"));
    window.sendMessage("asennaosatyyppi3", s.prefs().getInt("penkkivarijoo22"));
    EXPECT_EQ(s.shown("kahva"), s.vari(2));
    EXPECT_EQ(s.shown("kahva2"), s.vari(2));
    EXPECT_EQ(s.shown("tanko"), s.vari(1));
    // Colour 0 is a real entry of the table, not "leave as it is": the sprocket must lose its
    // original material.
    EXPECT_EQ(s.shown("ratas2"), s.vari(0));
    EXPECT_EQ(s.shown("penkki", 1), s.seat(1));
}

TEST(LeverFirstRun, WritesZeroColoursForMopedsBelowThirtyOnce) {
    LeverScene s;
    // The first-run values are written when the component starts, which takes a frame.
    s.engine.runFrames(1);
    EXPECT_EQ(s.prefs().getInt("arvotalustettu2"), 1);
    for (int m = 0; m < 30; ++m)
        for (const char* w : {"tankovarijoo", "kahvavarijoo", "ratasvarijoo", "penkkivarijoo"})
            EXPECT_TRUE(s.prefs().hasKey(w + std::to_string(m))) << w << m;
    // The loop covers mopeds 0 to 29; 30 and 31 get no colour keys from this step.
    EXPECT_FALSE(s.prefs().hasKey("kahvavarijoo30"));
    EXPECT_FALSE(s.prefs().hasKey("penkkivarijoo31"));

    // A later garage start leaves the player's colours alone.
    s.prefs().setInt("kahvavarijoo4", 2);
    // A second component on the same store stands for the later start. "arvotalustettu2" is
    // already 1, so a stored 2 must not go back to 0.
    s.engine.scene().create("levermenuwindow")->addComponent<game::levermenuparent>();
    s.engine.runFrames(1);
    EXPECT_EQ(s.prefs().getInt("kahvavarijoo4"), 2);
}

}  // namespace
