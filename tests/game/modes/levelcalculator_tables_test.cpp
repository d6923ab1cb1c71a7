// The level table, the experience a ride amount is worth and the level-up texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/modes/levelcalculator.h"

namespace {

using game::levelcalculator;

// The rows pair the last value of a level with the first of the next, such as 4999 and 5000.
// Negative experience counts as level 1, and there is no level above 10.
TEST(LevelTable, EachBoundStartsItsLevel) {
    struct Case {
        int exp, level;
    } cases[] = {{std::numeric_limits<int>::min(), 1},
                 {-1, 1},
                 {0, 1},
                 {4999, 1},
                 {5000, 2},
                 {9999, 2},
                 {10000, 3},
                 {19999, 3},
                 {20000, 4},
                 {49999, 4},
                 {50000, 5},
                 {149999, 5},
                 {150000, 6},
                 {249999, 6},
                 {250000, 7},
                 {499999, 7},
                 {500000, 8},
                 {1499999, 8},
                 {1500000, 9},
                 {4999999, 9},
                 {5000000, 10},
                 {std::numeric_limits<int>::max(), 10}};
    levelcalculator calc;
    for (const Case& c : cases) {
        EXPECT_EQ(calc.laskelevel(c.exp), c.level) << "exp " << c.exp;
        // The result is also left in a field, which must agree with the returned value after each
        // call.
        EXPECT_EQ(calc.laskettavalevel, c.level) << "exp " << c.exp;
    }
}

// Level 10 has no real next level and gets 50000000, a bound used for every level outside 1 to 9
// as well, including zero and negative ones.
TEST(LevelTable, NextLevelStartsWhereTheTableSays) {
    struct Case {
        int level, next;
    } cases[] = {{1, 5000},     {2, 10000},     {3, 20000},    {4, 50000},   {5, 150000},
                 {6, 250000},   {7, 500000},    {8, 1500000},  {9, 5000000}, {10, 50000000},
                 {0, 50000000}, {-4, 50000000}, {11, 50000000}};
    levelcalculator calc;
    for (const Case& c : cases) {
        EXPECT_EQ(calc.palautamaxexp(c.level), c.next) << "level " << c.level;
        EXPECT_EQ(calc.laskettavaexpa, c.next) << "level " << c.level;
    }
    // Each level's next bound is where the following level starts.
    for (int level = 1; level < 10; ++level)
        EXPECT_EQ(levelcalculator::levelOf(levelcalculator::nextLevelExp(level)), level + 1);
}

// Halves go to the even neighbour: 0.25 gives 2.5 and then 2, while 0.35 gives 3.5 and then 4. The
// product has to be a float, because 0.35f lies slightly below 0.35 and in double precision would
// give 3.4999999 and then 3. Amounts too large for an int stop at its limits, and NaN is worth
// nothing.
TEST(LevelGain, RideAmountTimesTenInSinglePrecisionTiesToEven) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float amount;
        int gain;
    } cases[] = {{0.25f, 2},          {0.35f, 4},        {0.0f, 0},
                 {0.05f, 0},          {0.15f, 2},        {1.0f, 10},
                 {12.34f, 123},       {-0.25f, -2},      {-0.35f, -4},
                 {1e30f, 2147483647}, {inf, 2147483647}, {-inf, std::numeric_limits<int>::min()},
                 {std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(levelcalculator::gainOf(c.amount), c.gain) << c.amount;
}

// The two base lines come with every level. Parts or a trick add a third line that brings its own
// line break, so the base text ends without one.
TEST(LevelBenefits, TextNamesWhatTheLevelBrings) {
    const std::string base = "+Wheelie endurance 20%\n+Coin multiplier 10%";
    for (int level : {2, 3, 5})
        EXPECT_EQ(levelcalculator::benefitsOf(level), base + "\n+New parts");
    for (int level : {4, 7, 9})
        EXPECT_EQ(levelcalculator::benefitsOf(level), base + "\n+New trick");
    // Levels with nothing extra, among them level 1, which no level-up reaches.
    for (int level : {1, 6, 8, 10}) EXPECT_EQ(levelcalculator::benefitsOf(level), base);
}

}  // namespace
