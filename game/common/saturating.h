#pragma once
// Whole-number sums that stop at the int limits instead of wrapping: a wallet near the top
// plus a payout stays at the top (and is saved so), never goes negative.
#include <cstdint>
#include <limits>

namespace game {

constexpr int saturated(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

constexpr int saturatingAdd(int a, int b) {
    return saturated(int64_t{a} + b);
}

}  // namespace game
