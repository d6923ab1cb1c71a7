// The variants held by the garage controller show on the moped on the stand.
#include <gtest/gtest.h>

#include "game/garage/moped_pieces.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// The tests write the controller's variant fields, call vaihaosatnaytille() and then look at which
// children of the moped's pieces are active. The display does not read the fields by itself, so a
// set() without that call shows nothing.
class VariantDisplay : public ::testing::Test {
  protected:
    void show(int moped) {
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", moped);
        g.open();
    }
    engine::GameObject& piece(const char* name) { return game::needPiece(g.stand(), name); }
    bool on(const char* holder, int k) { return piece(holder).child(k)->activeSelf(); }
    // The switched parts of a wheel lie one level deeper than those of other holders, under the
    // wheel's first child.
    bool wheelOn(const char* wheel, int k) { return piece(wheel).child(0)->child(k)->activeSelf(); }
    // Writes through the pointer to the field and leaves the stored choices alone.
    void set(int type, int v) { *g.controller().variantField(type) = v; }

    garage_test::Garage g;
};

TEST_F(VariantDisplay, RimVariantTwoShowsItsStyleAndBandOnBothWheels) {
    show(5);
    set(1, 2);
    g.controller().vaihaosatnaytille();
    // The rear styles are children 2 to 6 and the bands 8 to 12, so variant 2 is 2 + 2 = 4 and 8 +
    // 2 = 10. On the front wheel both ranges start one lower, which gives 3 and 9.
    for (int k : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12})
        EXPECT_EQ(wheelOn("WheelBack", k), k == 4 || k == 10) << "rear " << k;
    for (int k : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
        EXPECT_EQ(wheelOn("WheelFront", k), k == 3 || k == 9) << "front " << k;
    EXPECT_TRUE(wheelOn("WheelFront", 6)) << "the hubs are never switched";
}

// Type 8 is the one field set here, and the other holders fall back to child 0. In takarauta,
// child 0 is the mount and child 1 the bar, so the bar is added to the mount and does not replace
// it.
TEST_F(VariantDisplay, UnsetFieldsShowVariantZeroAndTheMountsStay) {
    show(3);
    set(8, 1);
    g.controller().vaihaosatnaytille();
    for (const char* holder :
         {"putkenpaikka", "etujarrulevyparent", "caliberparent", "ratasparent"})
        for (int k = 0; k < 5; ++k) EXPECT_EQ(on(holder, k), k == 0) << holder << " " << k;
    EXPECT_TRUE(on("takarauta", 0));
    EXPECT_TRUE(on("takarauta", 1)) << "wheelie bar fitted";
    EXPECT_TRUE(on("takarauta2", 0));
    EXPECT_FALSE(on("takarauta2", 1));
    set(8, 0);
    g.controller().vaihaosatnaytille();
    EXPECT_TRUE(on("takarauta", 0)) << "child 0 is never switched off";
    EXPECT_FALSE(on("takarauta", 1));
}

TEST_F(VariantDisplay, GearingSwitchesTheChainAndScalesTheSprocketExceptOnFourMopeds) {
    struct Case {
        int moped, gearing, chain;
        float scale;
    };
    // On moped 2 gearing 1 shows chain 1 and shrinks the sprocket to 0.8, gearing 2 shows chain 2
    // and enlarges it to 1.4, and 0 leaves it at 1. Mopeds 14, 15, 18 and 23 keep chain 0 and
    // scale 1 whatever the gearing.
    const Case cases[] = {{2, 1, 1, 0.8f},  {2, 2, 2, 1.4f},  {2, 0, 0, 1.0f}, {14, 1, 0, 1.0f},
                          {15, 2, 0, 1.0f}, {18, 1, 0, 1.0f}, {23, 2, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moped);
        show(c.moped);
        set(3, c.gearing);
        set(2, 4);
        g.controller().vaihaosatnaytille();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(on("ketjuparent", k), k == c.chain) << k;
        EXPECT_FLOAT_EQ(piece("ratasparent").localScale().x, c.scale);
        // The sprocket grows across its face, not in thickness, so z stays at 1.
        EXPECT_FLOAT_EQ(piece("ratasparent").localScale().z, 1);
        EXPECT_TRUE(on("ratasparent", 4)) << "the sprocket variant shows on every moped";
    }
}

TEST_F(VariantDisplay, MopedTwentyFourSwitchesItsOwnWheels) {
    show(24);
    set(1, 3);
    g.controller().vaihaosatnaytille();
    for (const char* w : {"wheel4", "wheel3"})
        for (int k = 0; k < 5; ++k) EXPECT_EQ(on(w, k), k == 3) << w << " " << k;
    // On another moped variant 3 would light rear child 2 + 3 = 5 and front child 1 + 3 = 4, so
    // these are the two that must be dark here.
    EXPECT_FALSE(wheelOn("WheelBack", 5)) << "the rim styles are only switched off";
    EXPECT_FALSE(wheelOn("WheelFront", 4));
}

TEST_F(VariantDisplay, LoadingTheSavedChoicesFillsTheFieldsOnly) {
    show(6);
    // The key is partinuse, then the type, then the moped: partinuse06 is type 0 on moped 6 and
    // partinuse96 is type 9 on the same moped.
    g.prefs().setInt("partinuse06", 3);
    g.prefs().setInt("partinuse96", 1);
    g.controller().startSequence("vaihaosat");
    // The sequence needs a little game time to run before the fields hold the stored choices.
    g.seconds(0.05);
    EXPECT_EQ(g.controller().osakaytossa0, 3);
    EXPECT_EQ(g.controller().osakaytossa9, 1);
    EXPECT_TRUE(on("putkenpaikka", 0)) << "the children are switched by the display only";
    EXPECT_FALSE(on("putkenpaikka", 3));
}

TEST_F(VariantDisplay, AVariantOutsideTheModelsChildrenEndsTheDisplay) {
    show(6);
    set(0, 7);
    // The step stops there (a click's handler logs it and the game goes on).
    EXPECT_THROW(g.controller().vaihaosatnaytille(), engine::MissingObject);
    // The old child is already off when the missing child 7 ends the step, so the holder is left
    // without its variant 0.
    EXPECT_FALSE(on("putkenpaikka", 0));
}

}  // namespace
