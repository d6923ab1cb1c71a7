// The per-class cast table: each class is worked out once, and what was learnt survives the
// table growing, whatever order classes are asked about in.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/kind.h"

namespace {

TEST(CastCache, EveryClassIsWorkedOutOnceAndAnsweredAfterGrowth) {
    static const char classes[300] = {};
    engine::detail::CastCache cache;
    std::map<const void*, int> worked;
    auto offsetOf = [](size_t i) -> std::ptrdiff_t {
        return i % 3 == 0 ? engine::detail::CastCache::kNotA : static_cast<std::ptrdiff_t>(i) * 8;
    };
    auto ask = [&](size_t i) {
        const void* key = &classes[i];
        return cache.offset(key, [&] {
            ++worked[key];
            return offsetOf(i);
        });
    };
    // Three passes over 300 classes, forwards, backwards, then strided: the table grows
    // several times during the first.
    for (size_t i = 0; i < 300; ++i) ASSERT_EQ(ask(i), offsetOf(i)) << i;
    for (size_t i = 300; i-- > 0;) ASSERT_EQ(ask(i), offsetOf(i)) << i;
    for (size_t i = 0; i < 300 * 7; i += 7) ASSERT_EQ(ask(i % 300), offsetOf(i % 300)) << i;
    ASSERT_EQ(worked.size(), 300u);
    for (auto& [key, n] : worked) EXPECT_EQ(n, 1);
}

}  // namespace
