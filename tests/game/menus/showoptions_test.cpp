// The garage's opening codes: which panel each brings to the origin and which it parks, the
// statistics window's texts, the garage buttons' codes, and codes that find nothing to do.
#include <gtest/gtest.h>

#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "services/backend/client/EmbeddedBackend.h"
#include "services/hub/Services.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using menu_test::Menus;

// Opens a garage for each test and drives it by numeric codes, either pressed directly or through
// a button. The results are read from panel positions, active flags, texts, preferences, the log
// and the embedded backend's call list. An open panel sits at the local origin, while a closed one
// is usually parked thousands of units away rather than switched off, so position is what tells
// them apart. One garage serves the whole test, so what one press leaves is the starting state of
// the next.
class Opening : public ::testing::Test {
  protected:
    void SetUp() override { m.openGarage(); }
    // Compares the position relative to the panel's parent, with a small tolerance for float
    // rounding.
    void expectAt(const char* panel, engine::Vec3 at) {
        engine::Vec3 p = m.local(panel);
        EXPECT_NEAR(p.x, at.x, 1e-3) << panel;
        EXPECT_NEAR(p.y, at.y, 1e-3) << panel;
        EXPECT_NEAR(p.z, at.z, 1e-3) << panel;
    }
    Menus m;
};

struct Placement {
    int code;
    const char* shown;  // at the origin afterwards
    const char* parked;
    engine::Vec3 parkedAt;
};

// A row checks just one of the panels its code parks. The parking place depends on the code as
// well as the panel: partsmenu goes to y 0 under 22 but to y 150 under 559111.
const Placement kPlacements[] = {
    {1, "levelwindow", "decalsmenu", {9990, 150, 0}},
    {6, "dailyrankingmenu", "mystatswindow", {99990, 0, 0}},
    {22, "bikeshopwindow", "partsmenu", {9990, 0, 0}},
    {51, "bikeshopwindow", "sellmenu", {9990, 150, 0}},
    {222, "sellmenu", "paintmenu", {9990, 150, 0}},
    {512, "taskwindow", "ridermenu", {9990, 9990, 0}},
    {559, "dailyrankingmenu", "bikemenu", {99990, 150, 0}},
    {600, "dailyrankingmenu", "paintmenu", {99990, 150, 0}},
    {2221, "bikemenu", "decalsmenu", {9990, 150, 0}},
    {559111, "statsmenu", "partsmenu", {9990, 150, 0}},
    {5959595, "decalsmenu", "bikemenu", {99990, 150, 0}},
};

TEST_F(Opening, EachCodeShowsItsPanelAndParksTheOthers) {
    for (const Placement& c : kPlacements) {
        SCOPED_TRACE(c.code);
        // Both panels start at a place that is neither the origin nor a parking spot, so the press
        // itself must have moved them, not an earlier row.
        m.object(c.shown).setLocalPosition({5, 5, 0});
        m.object(c.parked).setLocalPosition({5, 5, 0});
        // No frame runs before the checks: these codes place their panels within the press.
        m.press(c.code);
        expectAt(c.shown, {0, 0, 0});
        expectAt(c.parked, c.parkedAt);
    }
}

TEST_F(Opening, LevelsWindowStoresTheShownMoped) {
    // The number is set on the controller only, so finding 11 in the preferences shows that the
    // press stored it.
    m.controller().mopo = 11;
    m.press(1);
    EXPECT_EQ(m.key("mopo"), 11);
    EXPECT_TRUE(engine::logtail::contains("mopo:11"));
}

TEST_F(Opening, ShopAndStorageSwitchTheGarageSets) {
    m.press(22);
    EXPECT_FALSE(m.object("garageset").activeSelf());
    EXPECT_TRUE(m.object("bikeshopset").activeSelf());
    EXPECT_EQ(m.text("buybiketext"), "Buy");
    EXPECT_FALSE(m.object("alapalkki").activeSelf());

    // Pressed while the shop from code 22 is still open, so this covers going from the shop
    // straight to the storage.
    m.press(51);
    EXPECT_TRUE(m.object("storageset").activeSelf());
    EXPECT_TRUE(m.all("mopo1").empty());  // marked for the end of the frame
    EXPECT_EQ(m.text("bikeshoptext1"), "");
}

TEST_F(Opening, CameraCodesStopDraggingAndMoveThePivot) {
    m.press(4);
    EXPECT_EQ(m.controller().working, 0);
    engine::Vec3 pivot = m.object("camerapivot").position();
    EXPECT_NEAR(pivot.x, 1, 1e-4);
    EXPECT_NEAR(pivot.z, 40.31f, 1e-3);
    // Code 4 has already cleared the flag. It is set again so that the 0 below can only come from
    // code 600.
    m.controller().working = 1;
    m.press(600);
    EXPECT_EQ(m.controller().working, 0);
}

TEST_F(Opening, BoardAreaCodes) {
    m.object("boardarea").setActive(false);
    m.press(666);
    EXPECT_TRUE(m.object("boardarea").activeSelf());
    // Put at the origin by hand, so that a code which parks the window can be told from one that
    // leaves it alone.
    m.object("mystatswindow").setLocalPosition({0, 0, 0});
    m.press(6661);
    expectAt("mystatswindow", {0, 0, 0});  // 666 and 6661 only switch the area on
    m.press(6666);
    expectAt("mystatswindow", {99990, 0, 0});
}

TEST_F(Opening, NameMenuShowsTheStoredName) {
    m.prefs().setString("myname", "Rider77");
    m.press(8);
    EXPECT_LT(m.local("namemenu").y, -100);  // below the screen, sliding in
    EXPECT_EQ(m.text("nametext"), "Rider77");
    // Half a second is enough for the slide to end, and the panel must then rest exactly at the
    // origin.
    m.engine.runSeconds(0.5);
    expectAt("namemenu", {0, 0, 0});
}

TEST_F(Opening, BoardCodesStartTheirChainOnTheBackend) {
    auto& backend = *services::Services::of(m.engine).embeddedBackend();
    m.prefs().setString("myname", "Rider77");
    for (int code : {66, 6601, 6602, 6603, 6605, 559}) {
        SCOPED_TRACE(code);
        // Cleared for each code so that calls()[0] is the first call of this press. Each code has
        // to begin with its own login, although the codes before it have logged in already.
        backend.clearCalls();
        m.press(code);
        ASSERT_FALSE(backend.calls().empty());
        EXPECT_EQ(backend.calls()[0].name, "loginWithCustomId");
    }
}

struct Stats {
    float odometer;
    bool stored;
    const char* driven;
};

TEST_F(Opening, StatisticsWindowTexts) {
    // The text keeps at most one decimal, so 12.34 becomes 12.3. A moped without a stored distance
    // reads as 0.
    const Stats cases[] = {{0, false, "0 Km."},
                           {0.5f, true, "0.5 Km."},
                           {12.34f, true, "12.3 Km."},
                           {0.97f, true, "01 Km."}};
    m.prefs().setInt("mopo", 4);
    for (const Stats& s : cases) {
        SCOPED_TRACE(s.driven);
        // The key ends in the number of the current moped, here 4. Deleting it makes the unstored
        // case truly unstored.
        m.prefs().deleteKey("odometer4");
        if (s.stored) m.prefs().setFloat("odometer4", s.odometer);
        m.press(5);
        EXPECT_EQ(m.text("drivenkm"), s.driven);
    }
    // With no record stored, the number is left out and only the unit remains.
    EXPECT_EQ(m.text("wheelie record"), " M.");
    EXPECT_EQ(m.text("wheelie record2"), " M.");
    EXPECT_EQ(m.text("max wheeliespeed"), " Km/h");
    EXPECT_EQ(m.text("hiddensfound"), "0/35");
    expectAt("mystatswindow", {0, 0, 0});

    m.prefs().setFloat("myrecord", 41.5f);
    m.prefs().setInt("howmanyhiddenfound", 7);
    m.press(5);
    // Records are rounded to whole numbers: 41.5 is shown as 42.
    EXPECT_EQ(m.text("wheelie record"), "42 M.");
    EXPECT_EQ(m.text("hiddensfound"), "7/35");
}

// The garage's own buttons carry their codes.
TEST_F(Opening, GarageButtonsOpenTheirScreens) {
    m.click("gotoplay");
    expectAt("levelwindow", {0, 0, 0});
    m.click("alamenu0");
    expectAt("bikemenu", {0, 0, 0});
    m.click("alamenu5");
    m.engine.runSeconds(0.5);  // its slide-in from below the screen
    expectAt("statsmenu", {0, 0, 0});
}

TEST_F(Opening, UnknownCodesAndMissingPanelsDoNoHarm) {
    // Moved off the origin so that a code which opened this panel by mistake would be noticed.
    m.object("levelwindow").setLocalPosition({9990, 9990, 0});
    for (int code : {0, 10, 6604, -1}) m.press(code);
    EXPECT_TRUE(engine::logtail::contains("no menu action for code 6604"));
    expectAt("levelwindow", {9990, 9990, 0});

    // An inactive panel counts as missing for the code's look-up. Code 1 puts spraytool away, then
    // looks for decalsmenu, then moves levelwindow, so the press ends at the second step and logs
    // the name it could not find.
    m.object("decalsmenu").setActive(false);
    m.object("spraytool").setActive(true);
    m.press(1);
    EXPECT_FALSE(m.object("spraytool").activeSelf());  // the step before stays done
    expectAt("levelwindow", {9990, 9990, 0});          // the steps after never run
    EXPECT_TRUE(engine::logtail::contains("decalsmenu"));
}

}  // namespace
