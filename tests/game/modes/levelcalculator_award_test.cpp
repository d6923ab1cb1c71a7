// Awards of experience: what is stored, how the bar climbs to the new total and what a
// level-up shows.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

using levels_test::LevelScene;

// The panel's text must match this exactly: one line break before each further benefit and none at
// the end.
const char* kLevelTwoText = "+Wheelie endurance 20%\n+Coin multiplier 10%\n+New parts";

// The second counter grows by the whole new total, not by the gain: 0.25 is worth 2, so exp goes
// from 1000 to 1002 and totalexp from 700 to 1702.
TEST(LevelAward, StoresTheNewTotalAtOnceAndAddsItToTheSecondCounter) {
    LevelScene s;
    auto& calc = s.open(1, 1000, 700);
    calc.laske(0.25f);  // +2
    EXPECT_EQ(s.prefs().getInt("exp"), 1002);
    EXPECT_EQ(s.prefs().getInt("totalexp"), 700 + 1002);
    EXPECT_EQ(calc.runnaalevua, 2);
    // The second award, in the middle of the first animation, starts from the newest total.
    calc.laske(0.35f);  // +4
    // No frame has run between the two awards, so myexp can only be 1002 because the second call
    // took over the pending total as its own starting point.
    EXPECT_EQ(calc.myexp, 1002);
    EXPECT_EQ(s.prefs().getInt("exp"), 1006);
    EXPECT_EQ(s.prefs().getInt("totalexp"), 700 + 1002 + 1006);
    calc.laske(0);
    EXPECT_EQ(s.prefs().getInt("exp"), 1006);
}

// Both awards go by method name, as other objects would send them. The second one adds its 10 to
// the shown 10 and stores 20, which replaces the stored 14 instead of adding to it.
TEST(LevelAward, ReachesTheCalculatorByMessage) {
    LevelScene s;
    s.open(1, 10);
    s.object("levelcalculator").sendMessage("laske", 0.35f);
    EXPECT_EQ(s.prefs().getInt("exp"), 14);
    // The bar has not reached 14 yet: this award builds on the 10 still shown.
    s.object("levelcalculator").sendMessage("laskemoninpeliin", 1.0f);
    EXPECT_EQ(s.prefs().getInt("exp"), 20);
}

// With 1000 still shown, the second +100 gives 1100 again and not 1200. The total counter still
// takes both results: 0 + 1100 + 1100 = 2200.
TEST(LevelAward, OtherAwardAlwaysStartsFromTheShownExperience) {
    LevelScene s;
    auto& calc = s.open(1, 1000);
    calc.laske(10);  // 1100, animation running
    calc.laskemoninpeliin(10);
    EXPECT_EQ(calc.mynewexp, 1100);
    EXPECT_EQ(s.prefs().getInt("exp"), 1100);
    EXPECT_EQ(s.prefs().getInt("totalexp"), 2200);
}

// The gain alone is past the int range, and so are both sums. Each must stay at the largest int,
// since wrapping round would store a negative total and drop the player to level 1.
TEST(LevelAward, SecondCounterStopsAtTheTopOfItsRange) {
    LevelScene s;
    auto& calc = s.open(1, 2000000000, 2000000000);
    calc.laske(1e9f);
    EXPECT_EQ(s.prefs().getInt("exp"), 2147483647);
    EXPECT_EQ(s.prefs().getInt("totalexp"), 2147483647);
}

TEST(LevelBar, LevelOneClimbsToTheNewTotal) {
    LevelScene s;
    auto& calc = s.open(1, 100);
    calc.laske(10);  // +100
    // Three frames are enough to see the bar between the old and the new value; runnaalevua stays
    // 2 for as long as a climb without a level-up is running.
    s.engine.runFrames(3);
    EXPECT_GT(s.bar().value(), 100);
    EXPECT_LT(s.bar().value(), 200);
    EXPECT_EQ(calc.runnaalevua, 2);
    s.settle();
    EXPECT_EQ(calc.runnaalevua, 0);
    EXPECT_EQ(s.text("expnumbers"), "200/5000");
    EXPECT_GE(s.bar().value(), 200);  // level 1 keeps where the climb ended
    EXPECT_EQ(calc.myexp, 200);
    EXPECT_FLOAT_EQ(calc.multiplier, 0.01f);
    EXPECT_EQ(calc.mylevel, 1);
}

// Level 2 starts at 5000, so a total of 6500 shows as 1500. The number after the slash is the
// absolute start of level 3, not the width of level 2.
TEST(LevelBar, MiddleLevelEndsOnTheExactExperienceWithinTheLevel) {
    LevelScene s;
    auto& calc = s.open(1, 6000);
    // Set after the start step, which clears this flag as well, so the 0 at the end must come from
    // the climb.
    calc.nayttaamenun = 1;
    calc.laske(50);  // +500
    s.settle();
    EXPECT_FLOAT_EQ(s.bar().value(), 1500);
    EXPECT_EQ(s.text("expnumbers"), "1500/10000");
    EXPECT_EQ(calc.myexp, 6500);
    EXPECT_EQ(calc.nayttaamenun, 0);
}

TEST(LevelBar, TopLevelEndsOnTheFirstStepWithTheBareTotal) {
    LevelScene s;
    auto& calc = s.open(1, 5000000);
    calc.laske(1);
    s.engine.runSeconds(0.02);
    EXPECT_EQ(calc.runnaalevua, 0);
    // Here the text is the whole total, whereas the start step would show only the part past
    // 5000000, which is "10".
    EXPECT_EQ(s.text("expnumbers"), "5000010");
    EXPECT_EQ(calc.mylevel, 10);
}

// 4990 + 10 lands exactly on the bound, which already counts as level 2. runnaalevua is then 1,
// the value for a climb that ends in a level-up.
TEST(LevelBar, LevelUpShowsThePanelAndStartsTheNextBar) {
    LevelScene s;
    auto& calc = s.open(1, 4990);
    calc.laske(1);  // 5000: level 2
    EXPECT_EQ(calc.runnaalevua, 1);
    s.engine.runFrames(2);
    EXPECT_EQ(calc.mylevel, 1) << "the level rises when the bar gets there";
    s.settle();
    EXPECT_EQ(calc.mylevel, 2);
    EXPECT_EQ(calc.myexp, 5000);
    EXPECT_EQ(calc.expaanextleveleliin, 10000);
    EXPECT_TRUE(s.object("levelupcontent").activeSelf());
    EXPECT_EQ(s.object("levelupparent").localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(s.text("Text_Level"), "2");
    EXPECT_EQ(s.text("levelnumber"), "2");
    EXPECT_EQ(s.text("benefits"), kLevelTwoText);
    EXPECT_FLOAT_EQ(s.bar().maxValue, 10000);
    EXPECT_FLOAT_EQ(s.bar().value(), 0);
    EXPECT_EQ(s.text("expnumbers"), "0/10000");
    EXPECT_FLOAT_EQ(calc.multiplier, 0.01f);
    // laskettavaexpa still holds level 1's bound here, although expaanextleveleliin has already
    // moved on to level 2's.
    EXPECT_EQ(calc.laskettavaexpa, 5000);
}

// 4990 + 10010 = 15000 passes both 5000 and 10000, but one climb raises mylevel by one only.
// Measured from level 2's start, the text then reads 15000 - 5000 = 10000.
TEST(LevelBar, TwoThresholdsInOneAwardRaiseOneLevelAndTheNextAwardTheOther) {
    LevelScene s;
    auto& calc = s.open(1, 4990);
    calc.laske(1001);  // 15000: level 3
    s.settle();
    EXPECT_EQ(calc.mylevel, 2);
    EXPECT_EQ(s.text("Text_Level"), "3") << "the panel names the level of the new total";
    EXPECT_EQ(s.text("expnumbers"), "10000/10000");
    // An award of nothing is enough to start the missing level-up, because the stored total is
    // still a level ahead of mylevel. Once they agree, the same call gives 2.
    calc.laske(0);
    EXPECT_EQ(calc.runnaalevua, 1);
    s.settle();
    EXPECT_EQ(calc.mylevel, 3);
    EXPECT_EQ(s.text("expnumbers"), "5000/20000");
    EXPECT_FLOAT_EQ(s.bar().value(), 5000);
    calc.laske(0);
    EXPECT_EQ(calc.runnaalevua, 2);
}

TEST(LevelBar, ReachingTheTopLevelGivesABarThatNeverFills) {
    LevelScene s;
    auto& calc = s.open(1, 4999990);
    calc.laske(1);
    s.settle();
    EXPECT_EQ(calc.mylevel, 10);
    // The start step gives the top level a full bar of 1 out of 1; arriving there by a climb sets
    // this large maximum instead.
    EXPECT_FLOAT_EQ(s.bar().maxValue, 9999999);
    EXPECT_EQ(s.text("expnumbers"), "0");
    EXPECT_EQ(s.text("benefits"), "+Wheelie endurance 20%\n+Coin multiplier 10%");
}

TEST(LevelBar, MissingLevelUpPanelEndsTheStepButKeepsTheExperience) {
    LevelScene s;
    auto& calc = s.open(1, 4990);
    s.engine.scene().destroy(&s.object("levelupparent"));
    // Lets the removal go through before the award looks for the panel.
    s.engine.runFrames(1);
    calc.laske(1);
    s.settle();
    EXPECT_EQ(calc.runnaalevua, 0);
    EXPECT_EQ(calc.mylevel, 1);
    EXPECT_EQ(s.prefs().getInt("exp"), 5000);
    // The next ride start reads the stored total.
    LevelScene next;
    // The second scene has its own engine and prefs, so the stored total is carried over by hand.
    next.prefs().setInt("exp", s.prefs().getInt("exp"));
    next.engine.loadSceneNow(1);
    next.engine.runFrames(1);
    EXPECT_EQ(next.calc().mylevel, 2);
}

}  // namespace
