/*
 * Pins the text made by the number formatters and the results of the whole-number helpers, mostly
 * as tables walked by one loop. Two rules for halves live side by side: patterns round them away
 * from zero, while mathf rounds them to the even neighbour, so 2.5 becomes the text 3 but the
 * integer 2.
 */
#include "engine/math/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// The value is a double, so rows with an f suffix are widened first: 1.005f arrives as about
// 1.00499999 and must still print as 1.01.
struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

// A # drops a digit that is not needed and a 0 keeps it, so 0.004 gives empty text with "#.##"
// while 0.04 gives 0.0 with "0.0". The minus sign goes when no nonzero digit is left, as with
// -0.04.
TEST(FormatPattern, RoundsHalfAwayFromZeroOnPrintedDigits) {
    const PatternCase cases[] = {
        {70, "#", "70"},
        {2.5, "#", "3"},
        {12.5, "#", "13"},
        {-2.5, "#", "-3"},
        {1234567, "#", "1234567"},
        {1e20, "#", "100000000000000000000"},
        {0, "#", ""},
        {0.4, "#", ""},
        {-0.4, "#", ""},
        {0.5, "#", "1"},
        {0.5, "#.#", ".5"},
        {-0.5, "#.#", "-.5"},
        {65.25, "#.#", "65.3"},
        {99.95f, "#.#", "100"},
        {0.1, "#.#", ".1"},
        {3, "#.##", "3"},
        {1.5, "#.##", "1.5"},
        {9.996, "#.##", "10"},
        {0.004, "#.##", ""},
        {0.005, "#.##", ".01"},
        // Floats round on the digits they print as, not on their binary tail.
        {1.005f, "#.##", "1.01"},
        {2.675f, "#.##", "2.68"},
        {2.675, "#.##", "2.68"},
        {0.1f + 0.2f, "#.##", ".3"},
        // Fixed decimals with a leading zero.
        {0.5, "0", "1"},
        {1, "0.0", "1.0"},
        {0.04, "0.0", "0.0"},
        {-0.04, "0.0", "0.0"},
        {0, "0.00", "0.00"},
        {12.345f, "0.00", "12.35"},
        {-1.25, "0.00", "-1.25"},
        {std::nan(""), "#", "NaN"},
        {-INFINITY, "#.#", "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(FormatPattern, RejectsUnknownPatterns) {
    // The value is an ordinary one, so the throw can only be due to the pattern. "#.#0" shows that
    // # and 0 may not be mixed in that order after the point.
    for (const char* bad : {"", ".", "#,#", "x", "#.#.#", "#.#0"})
        EXPECT_THROW(formatPattern(1.5, bad), std::invalid_argument) << bad;
}

// Digits past the seventh are rounded and filled with zeros, so 123456789 prints as 123456800. The
// rows also fix where exponents begin: 1e-5 is still plain, 1.5e-6 and 1e15 are not.
TEST(FormatFloat, ShortestTextOfAtMostSevenDigits) {
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.25f, "-2.25"},
        {1.0f / 3.0f, "0.3333333"},
        {0.1f + 0.2f, "0.3"},
        {123456789.0f, "123456800"},
        {1e-5f, "0.00001"},
        {1.5e-6f, "1.5E-06"},
        {1e15f, "1E+15"},
        {-2.5e20f, "-2.5E+20"},
        {INFINITY, "Infinity"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatFloat(v), text) << text;
}

TEST(FormatInt, PlainDecimal) {
    EXPECT_EQ(formatInt(0), "0");
    EXPECT_EQ(formatInt(-42), "-42");
    EXPECT_EQ(formatInt(1234567), "1234567");
    // This value has no positive counterpart in long long, so negating it before printing the
    // digits would overflow.
    EXPECT_EQ(formatInt(LLONG_MIN), "-9223372036854775808");
}

// 99999999 is the last value to be grouped; one more digit, or a minus sign, gives plain digits.
TEST(FormatCoins, GroupsThousandsOnlyUpToEightDigits) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {1234, "1 234"},
        {12345, "12 345"},
        {123456, "123 456"},
        {1234567, "1 234 567"},
        {12345678, "12 345 678"},
        {99999999, "99 999 999"},
        {100000000, "100000000"},
        {-1234, "-1234"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatCoins(v), text) << v;
}

struct RoundCase {
    float v;
    int nearest, floor, ceil;
};

TEST(WholeNumbers, TiesGoToEven) {
    const RoundCase cases[] = {
        {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3},     {3.5f, 4, 3, 4},
        {-0.5f, 0, -1, 0},  {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4999f, 2, 2, 3},
        {2.5001f, 3, 2, 3}, {-3.7f, -4, -4, -3}, {7.0f, 7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mathf::roundToInt(c.v), c.nearest) << c.v;
        // For -0.5 a result of negative zero passes too, since it compares equal to 0.
        EXPECT_EQ(mathf::round(c.v), float(c.nearest)) << c.v;
        EXPECT_EQ(mathf::floorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(mathf::ceilToInt(c.v), c.ceil) << c.v;
    }
}

// Casting a float that does not fit to int is undefined in C++, so the helpers have to deal with
// the range and NaN before any cast.
TEST(WholeNumbers, OutOfRangeSaturates) {
    EXPECT_EQ(mathf::roundToInt(1e10f), INT_MAX);
    EXPECT_EQ(mathf::roundToInt(-1e10f), INT_MIN);
    EXPECT_EQ(mathf::floorToInt(mathf::kInfinity), INT_MAX);
    EXPECT_EQ(mathf::roundToInt(std::nanf("")), 0);
    EXPECT_EQ(mathf::truncToInt(-mathf::kInfinity), INT_MIN);
    // Truncation drops the fraction towards zero, where floor would give -4.
    EXPECT_EQ(mathf::truncToInt(-3.7f), -3);
    EXPECT_EQ(mathf::truncToInt(3.7f), 3);
}

}  // namespace
}  // namespace engine
