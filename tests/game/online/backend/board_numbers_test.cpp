// The backend's numbers: the whole values posted and the time texts the boards show.
#include "game/online/backend/board_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace game::boardnum;

// Checks the conversions between the game's float scores and times, the whole values posted and
// the texts shown. Posted times are negative milliseconds, and the text functions take such values
// back and show them without the minus, except where a short one is printed raw. The functions are
// called directly with no fixture or shared state, so each table row stands alone.
TEST(BoardNumbers, PostedValuesRoundHalvesToEvenAndStopAtTheLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        std::optional<int32_t> out;
    } cases[] = {{1.5, 2},          {2.5, 2},          {3.5, 4},         {-2.5, -2},
                 {1234.5, 1234},    {1235.5, 1236},    {2147483647.4, INT32_MAX},
                 {3e9, INT32_MAX},  {-3e9, INT32_MIN}, {inf, INT32_MAX}, {-inf, INT32_MIN},
                 {nan, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(nearest(c.in), c.out) << c.in;

    // The time is rounded to whole seconds before it is scaled and negated: 83.4 becomes 83 and
    // then -83000, and the halves 82.5 and 83.5 go to the even 82 and 84.
    EXPECT_EQ(negativeMillis(83.4f), -83000);
    EXPECT_EQ(negativeMillis(82.5f), -82000);
    EXPECT_EQ(negativeMillis(83.5f), -84000);
    // 3e6 seconds would be -3e9 milliseconds, below the int32 range, so the result stops at the
    // limit on that side.
    EXPECT_EQ(negativeMillis(3e6f), INT32_MIN);
    EXPECT_EQ(negativeMillis(-3e6f), INT32_MAX);
    EXPECT_EQ(negativeMillis(std::nanf("")), std::nullopt);
    EXPECT_EQ(time8(2.0f), -2000);
    EXPECT_EQ(time8(3e6f), INT32_MIN);
    EXPECT_EQ(time8(-3e6f), INT32_MAX);
    EXPECT_EQ(time8(std::numeric_limits<float>::max()), INT32_MIN);
}

TEST(BoardNumbers, TimeTexts) {
    const struct {
        int32_t v;
        // t is the text expected from commaTime and t8 the one from commaTime8. They differ only
        // below five digits: commaTime prints the raw number with its sign, while commaTime8 still
        // splits off three digits and pads, so -987 gives "0,987".
        const char *t, *t8;
    } cases[] = {{-83456, "83,456", "83,456"},       {-123456, "123,456", "123,456"},
                 {-12345, "12,345", "12,345"},       {-10000, "10,000", "10,000"},
                 {-9999, "-9999", "9,999"},          {-9876, "-9876", "9,876"},
                 {-1001, "-1001", "1,001"},          {-987, "-987", "0,987"},
                 {0, "0", "0,000"},                  {-1234567, "1234,567", "1234,567"},
                 {INT32_MIN, "2147483,648", "2147483,648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(commaTime(c.v), c.t) << c.v;
        EXPECT_EQ(commaTime8(c.v), c.t8) << c.v;
    }
    EXPECT_EQ(minutesSeconds(0), "0:0");
    EXPECT_EQ(minutesSeconds(-59999), "0:59");
    EXPECT_EQ(minutesSeconds(-60000), "1:0");
    EXPECT_EQ(minutesSeconds(-65000), "1:5");
    // The magnitude 2147483648 does not fit an int32. It is 2147483 whole seconds, which is 35791
    // minutes and 23 seconds.
    EXPECT_EQ(minutesSeconds(INT32_MIN), "35791:23");
}

TEST(BoardNumbers, OwnScoreForms) {
    // Halves go away from zero here, so 152.5 shows 153, where nearest would give the even 152.
    EXPECT_EQ(whole(152.5f), "153");
    EXPECT_EQ(whole(-0.4f), "0");
    EXPECT_EQ(oneDecimal(83.0f), "83");
    EXPECT_EQ(oneDecimal(83.25f), "83.3");
    EXPECT_EQ(oneDecimal(999), "999");
    EXPECT_EQ(general(666), "666");
    EXPECT_EQ(general(2.25f), "2.25");
    EXPECT_EQ(general(0.1f), "0.1");
    EXPECT_EQ(general(1e10f), "10000000000");
    EXPECT_EQ(loginTime(std::nullopt), "");
    EXPECT_EQ(loginTime(0), "1970-01-01 00:00:00");
}

}  // namespace
