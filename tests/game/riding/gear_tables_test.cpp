// The per-gear statistics by gearbox size, and the wheelie factors of the automatic changes.
#include <gtest/gtest.h>

#include <vector>

#include "game/riding/BikeControl.h"

namespace {

// Checks BikeControl's gear tables without a ride: a bare BikeControl gets a ratio list whose
// length selects the table, then the values written for a gear are read back. applyGearRow turns
// the acc and speedarvo statistics into power, top speed and a wheelie factor. applyWheelieFactor
// writes the same factor field from a second table, so the later of the two calls decides its
// value.
struct Row {
    float power, top, wheelie;
};

struct TableCase {
    int entries;
    int acc, speedarvo;
    std::vector<Row> rows;  // gears 1 ..
};

// Slot 0 is reverse, so 6 entries mean forward gears 1 to 5. The equal ratios of 3 are filler; the
// expected rows depend on how many entries there are.
std::vector<float> gearbox(int entries) {
    std::vector<float> g(static_cast<size_t>(entries), 3.0f);
    g[0] = -10;
    return g;
}

class GearTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(GearTables, EveryForwardGearGetsItsRow) {
    const TableCase& c = GetParam();
    game::BikeControl b;
    b.bikeSetting.gears = gearbox(c.entries);
    b.drive.acc = c.acc;
    b.speedarvo = c.speedarvo;
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const int gear = static_cast<int>(i) + 1;
        b.applyGearRow(gear);
        EXPECT_FLOAT_EQ(b.bikeSetting.bikePower, c.rows[i].power) << "gear " << gear;
        EXPECT_FLOAT_EQ(b.bikeSetting.shiftPower, c.rows[i].power) << "gear " << gear;
        EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, c.rows[i].top) << "gear " << gear;
        EXPECT_FLOAT_EQ(b.gearbox.keulintavaihekerroin, c.rows[i].wheelie) << "gear " << gear;
    }
    // Reverse and a gear past the table leave the last row.
    const Row last = c.rows.back();
    // For 6 entries this tries gears 0 and 6. Gear 5 was applied last, so its top speed and power
    // must survive both calls.
    for (int gear : {0, static_cast<int>(c.rows.size()) + 1}) {
        b.applyGearRow(gear);
        EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, last.top);
        EXPECT_FLOAT_EQ(b.bikeSetting.bikePower, last.power);
    }
}

// With 6 entries and speedarvo 100, gear 2 gives 100 / 3 = 33 in integers, while gear 4 gives 100
// / 1.5f = 66.666664. Power is acc less a fixed step per gear: 100 - 15 = 85 in gear 4.
INSTANTIATE_TEST_SUITE_P(
    BySize, GearTables,
    ::testing::Values(
        // Integer divisions in the low gears, 32-bit float divisions above them.
        TableCase{6,
                  100,
                  100,
                  {{100, 25, 1},
                   {95, 33, 0.9f},
                   {90, 50, 0.8f},
                   {85, 66.666664f, 0.7f},
                   {80, 100, 0.5f}}},
        TableCase{7,
                  50,
                  999,
                  {{50, 333, 1},
                   {45, 499, 0.9f},
                   {40, 666, 0.8f},
                   {35, 713.57141f, 0.7f},
                   {30, 832.49994f, 0.6f},
                   {25, 999, 0.5f}}},
        TableCase{5, 100, 60, {{100, 20, 1}, {95, 30, 0.9f}, {90, 40, 0.8f}, {75, 60, 0.5f}}},
        TableCase{4, 50, 60, {{50, 30, 1}, {35, 40, 0.9f}, {30, 60, 0.5f}}},
        // Missing statistic keys read as 0: the higher gears get negative power.
        TableCase{
            6, 0, 0, {{0, 0, 1}, {-5, 0, 0.9f}, {-10, 0, 0.8f}, {-15, 0, 0.7f}, {-20, 0, 0.5f}}}));

// Sizes 3 and 8 have no table, so the marker values 77 and 123 must come through both calls
// untouched.
TEST(GearTables, OtherGearboxSizesKeepTheirValues) {
    for (int entries : {3, 8}) {
        game::BikeControl b;
        b.bikeSetting.gears = gearbox(entries);
        b.bikeSetting.bikePower = 77;
        b.bikeSetting.LimitForwardSpeed = 123;
        b.applyGearRow(1);
        b.gearbox.applyWheelieFactor(b, 1);
        EXPECT_FLOAT_EQ(b.bikeSetting.bikePower, 77) << entries;
        EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, 123) << entries;
        EXPECT_FLOAT_EQ(b.gearbox.keulintavaihekerroin, 1) << entries;
    }
}

// The two tables disagree in places: gear 5 of 6 entries gets 0.6 here but 0.5 from applyGearRow,
// and gear 2 of 5 entries gets 0.8 against 0.9. For 7 entries they match.
TEST(GearTables, WheelieFactorTableDiffersFromTheRows) {
    struct Case {
        int entries;
        std::vector<float> factors;
    };
    for (const Case& c :
         {Case{7, {1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f}}, Case{6, {1, 0.9f, 0.8f, 0.7f, 0.6f}},
          Case{5, {1, 0.8f, 0.7f, 0.6f}}, Case{4, {1, 0.7f, 0.5f}}}) {
        game::BikeControl b;
        b.bikeSetting.gears = gearbox(c.entries);
        for (size_t i = 0; i < c.factors.size(); ++i) {
            b.gearbox.applyWheelieFactor(b, static_cast<int>(i) + 1);
            EXPECT_FLOAT_EQ(b.gearbox.keulintavaihekerroin, c.factors[i])
                << c.entries << " entries, gear " << i + 1;
        }
    }
}

}  // namespace
