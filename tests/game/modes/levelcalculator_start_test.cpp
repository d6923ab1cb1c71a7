// What the level panel shows when it first becomes active, in the garage and in a ride, and
// the panel buttons.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

using levels_test::LevelScene;

// One saved experience and what the panel must show for it: the level, the bar's value and
// maximum, and the text beside the bar.
struct StartCase {
    int exp;
    int level;
    float barValue, barMax;
    const char* numbers;
};

// The value counts from the level's own start while the maximum is the next level's absolute
// bound: 7250 is level 2, so 7250 - 5000 = 2250 out of 10000.
TEST(LevelStart, BarAndNumbersByLevel) {
    const StartCase cases[] = {
        {0, 1, 0, 5000, "0/5000"},
        {4999, 1, 4999, 5000, "4999/5000"},
        // Within the level against the next level's absolute experience.
        {5000, 2, 0, 10000, "0/10000"},
        {7250, 2, 2250, 10000, "2250/10000"},
        {1600000, 9, 100000, 5000000, "100000/5000000"},
        // The top level: a full bar and the experience past its start alone.
        {5000000, 10, 1, 1, "0"},
        {5123456, 10, 1, 1, "123456"},
    };
    // A fresh scene for each row, so that every saved value goes through the start step.
    for (const StartCase& c : cases) {
        LevelScene s;
        auto& calc = s.open(1, c.exp);
        SCOPED_TRACE(c.exp);
        EXPECT_EQ(calc.mylevel, c.level);
        EXPECT_EQ(calc.myexp, c.exp);
        EXPECT_EQ(calc.expaanextleveleliin, game::levelcalculator::nextLevelExp(c.level));
        EXPECT_EQ(s.text("levelnumber"), std::to_string(c.level));
        EXPECT_FLOAT_EQ(s.bar().maxValue, c.barMax);
        EXPECT_FLOAT_EQ(s.bar().value(), c.barValue);
        EXPECT_EQ(s.text("expnumbers"), c.numbers);
        // The start step also writes the level it found back to the prefs.
        EXPECT_EQ(s.prefs().getInt("currentlevel"), c.level);
        EXPECT_EQ(calc.runnaalevua, 0);
    }
}

// Loads the scene directly, since open() would write both experience keys; an absent key must
// count as 0.
TEST(LevelStart, NewPlayerWithoutKeysIsLevelOne) {
    LevelScene s;
    s.engine.loadSceneNow(1);
    s.engine.runFrames(1);
    EXPECT_EQ(s.calc().mylevel, 1);
    EXPECT_EQ(s.text("expnumbers"), "0/5000");
}

TEST(LevelStart, ReadsTheMopedAndClearsTheMenuFlag) {
    LevelScene s;
    s.prefs().setInt("mopo", 17);
    s.engine.loadSceneNow(1);
    // Set between loading and the first frame, so the flag is already up when the start step runs
    // and has to be cleared by it.
    s.calc().nayttaamenun = 1;
    s.engine.runFrames(1);
    EXPECT_EQ(s.calc().mopo, 17);
    EXPECT_EQ(s.calc().nayttaamenun, 0);
}

// Button 0 stays locked even in a ride. The garage, build index 0, must leave all four as the
// scene has them, which is locked.
TEST(LevelStart, RideOpensTricksOneToThreeAndGarageTouchesNone) {
    LevelScene ride;
    ride.open(1, 0);
    EXPECT_FALSE(ride.trickOpen(0));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(ride.trickOpen(i)) << i;

    LevelScene garage;
    garage.open(0, 0);
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(garage.trickOpen(i)) << i;
}

// Both methods switch the object off, and an inactive object gets no more updates. The climb from
// 100 to 600 is therefore frozen and not finished: the bar keeps its value and runnaalevua stays
// 2.
TEST(LevelPanel, HidingDeactivatesTheCalculatorAndStopsTheBar) {
    for (const char* method : {"piilota", "sulje"}) {
        LevelScene s;
        auto& calc = s.open(1, 100);
        calc.laske(50);
        // Few enough frames that the climb is still under way when the panel is hidden.
        s.engine.runFrames(5);
        const float shown = s.bar().value();
        s.object("levelcalculator").sendMessage(method);
        EXPECT_FALSE(s.object("levelcalculator").activeSelf()) << method;
        s.engine.runFrames(60);
        EXPECT_FLOAT_EQ(s.bar().value(), shown) << method;
        EXPECT_EQ(calc.runnaalevua, 2) << method;
    }
}

TEST(LevelPanel, GarageButtonParksThePanelAndFreesTheUpgradeButton) {
    LevelScene s;
    s.prefs().setInt("mopo", 4);
    s.open(0, 0);
    // Brings the panel into view first, so that the far position checked below can only come from
    // the button's method.
    s.object("levelupparent").setLocalPosition({0, 0, 0});
    s.object("levelcalculator").sendMessage("paivittilevelinvarikolla");
    EXPECT_TRUE(s.object("upgradebutton").getComponent<engine::Button>()->interactable);
    EXPECT_EQ(s.object("levelupparent").localPosition(), (engine::Vec3{9990, 9990, 0}));
    EXPECT_FALSE(engine::logtail::contains("bike-list entry")) << "Slot4 was told";
}

// The upgrade button is handled before the panel is moved. When it is gone the method ends there,
// and the panel stays where the test put it.
TEST(LevelPanel, GarageButtonWithoutUpgradeButtonStopsBeforeParking) {
    LevelScene s;
    s.open(0, 0);
    s.engine.scene().destroy(&s.object("upgradebutton"));
    s.engine.runFrames(1);
    s.object("levelupparent").setLocalPosition({0, 0, 0});
    s.object("levelcalculator").sendMessage("paivittilevelinvarikolla");
    EXPECT_EQ(s.object("levelupparent").localPosition(), (engine::Vec3{0, 0, 0}));
}

}  // namespace
