// The seeded random source: half-open integer ranges, closed float ranges, repeatable.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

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
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIsClosedAndCoversIt) {
    engine::Random r(7);
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f}, {0.1f, 0.3f}, {-5.0f, 5.0f}};
    for (auto [a, b] : ranges) {
        float lo = b, hi = a;
        for (int i = 0; i < 20000; ++i) {
            float v = r.range(a, b);
            ASSERT_GE(v, a);
            ASSERT_LE(v, b);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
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

}  // namespace
