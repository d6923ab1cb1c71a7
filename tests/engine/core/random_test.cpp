// The seeded random source: half-open integer ranges, closed float ranges, repeatable.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

// With at most four values per range, 2000 draws leave practically no chance of missing one, so
// the count, smallest and largest pin the range: {-2, 2} must give exactly -2, -1, 0 and 1.
TEST(Random, IntegerRangeIsHalfOpen) {
    engine::Random r(7);
    const std::pair<int, int> ranges[] = {{0, 3}, {-2, 2}, {10, 11}};
    for (auto [a, b] : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(r.range(a, b));
        EXPECT_EQ(static_cast<int>(seen.size()), b - a) << a << ".." << b;
        EXPECT_EQ(*seen.begin(), a);
        EXPECT_EQ(*seen.rbegin(), b - 1);
    }
    // Equal or reversed bounds hold nothing to draw, so the first bound comes back.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    // This range is 2^32 - 1 wide, which does not fit an int; a width computed in int would
    // overflow.
    for (int i = 0; i < 100; ++i) {
        int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIsClosedAndCoversIt) {
    engine::Random r(7);
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {0.1f, 0.3f}, {-5.0f, 5.0f}};
    for (auto [a, b] : ranges) {
        // Each starts at the opposite end, so the first draw already replaces both.
        float lo = b, hi = a;
        for (int i = 0; i < 20000; ++i) {
            float v = r.range(a, b);
            ASSERT_GE(v, a);
            ASSERT_LE(v, b);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The draws must come within one percent of the width of each end: for -5 to 5, below -4.9
        // and above 4.9.
        EXPECT_LT(lo, a + (b - a) * 0.01f);
        EXPECT_GT(hi, b - (b - a) * 0.01f);
    }
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.reseed(42);
    b.reseed(42);
    EXPECT_EQ(a.value(), b.value());
}


// Queued draws pin a table of draws: taken front first, integer and float alike, and the
// generator's own sequence carries on where it was once the queue is empty.
TEST(Random, QueuedDrawsComeFirstAndLeaveTheSequenceAlone) {
    // `plain` shares the seed but gets no queue, so its first draw shows what r must give once its
    // three queued values are gone.
    engine::Random r(5), plain(5);
    r.queue({2, 0.25, 9});
    EXPECT_EQ(r.range(0, 3), 2);
    EXPECT_EQ(r.range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(r.range(0, 10), 9);
    EXPECT_EQ(r.queued(), 0u);
    EXPECT_EQ(r.range(0, 1000), plain.range(0, 1000));
}

// Both empty ranges answer with their first bound without drawing, so the 7 is still there for the
// range that can give it.
TEST(Random, AnEmptyRangeTakesNoQueuedValue) {
    engine::Random r(5);
    r.queue(7);
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(4, 1), 4);
    EXPECT_EQ(r.queued(), 1u);
    EXPECT_EQ(r.range(0, 8), 7);
}

TEST(Random, AQueuedValueTheRangeCanNotGiveIsRejected) {
    struct Case {
        double queued;
        bool integer;
        // Bounds for both kinds of draw; the integer cases cast them back to int, which picks the
        // other overload.
        float a, b;
    };
    const Case cases[] = {
        {3, true, 0, 3},      // half-open: b itself never comes
        {-1, true, 0, 3},     // below
        {1.5, true, 0, 3},    // not a whole number
        {1.25, false, 0, 1},  // above a closed float range
        {-0.5, false, 0, 1},  // below it
    };
    for (const Case& c : cases) {
        engine::Random r(5);
        r.queue(c.queued);
        if (c.integer)
            EXPECT_THROW(r.range(static_cast<int>(c.a), static_cast<int>(c.b)),
                         engine::QueuedDrawRejected)
                << c.queued;
        else
            EXPECT_THROW(r.range(c.a, c.b), engine::QueuedDrawRejected) << c.queued;
        EXPECT_EQ(r.queued(), 0u) << "a rejected value is dropped";
    }
    engine::Random r(5);
    r.queue({1, 0});
    EXPECT_EQ(r.range(1.0f, 1.0f), 1.0f) << "the ends of a closed range are in it";
    // Unlike an empty integer range, a closed range with equal ends holds one value and does take
    // from the queue; the 0 left there is not 0.5.
    EXPECT_THROW(r.range(0.5f, 0.5f), engine::QueuedDrawRejected);
}

}  // namespace
