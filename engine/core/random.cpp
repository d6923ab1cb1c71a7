/*
 * Expands one seed into four state words and maps the generator's 64-bit outputs onto int and
 * float ranges. Both range overloads try the queue first, and a queued draw leaves the generator
 * state untouched. Otherwise each draw advances that shared state, so results depend on call
 * order.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    // k must stay within 1..63: at 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
    // splitmix advances seed by reference, so the four words differ and cannot all be zero, a
    // state next() would never leave.
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: small, fast and the same on every machine.
uint64_t Random::next() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::takeQueued() {
    const double v = queued_.front();
    queued_.pop_front();
    return v;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    if (!queued_.empty()) {
        const double v = takeQueued();
        // NaN differs from its own floor, so it is rejected before the cast.
        if (v != std::floor(v) || v < a || v >= b)
            throw QueuedDrawRejected("queued draw " + std::to_string(v) + " is not in " +
                                     std::to_string(a) + " .. " + std::to_string(b - 1));
        return static_cast<int>(v);
    }
    // Widened before subtracting: -2000000000 to 2000000000 spans 4000000000, which overflows int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

float Random::range(float a, float b) {
    if (!queued_.empty()) {
        // Narrowed before the check, so a queued 0.1 meets a bound of 0.1f.
        const float v = static_cast<float>(takeQueued());
        if (!(v >= std::min(a, b) && v <= std::max(a, b)))
            throw QueuedDrawRejected("queued draw " + std::to_string(v) + " is not in " +
                                     std::to_string(a) + " .. " + std::to_string(b));
        return v;
    }
    // 24 random bits over [0, 1] inclusive of both ends.
    float u = static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
    // Rounding may carry a + (b - a) past b: keep the closed range closed.
    float v = a + (b - a) * u;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace engine
