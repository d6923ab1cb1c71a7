#pragma once
// The game's seeded random source. Integer ranges are half-open, float ranges closed.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    int range(int a, int b);        // a .. b-1; a when b <= a
    float range(float a, float b);  // a .. b inclusive
    float value() { return range(0.0f, 1.0f); }
    uint64_t next();

  private:
    uint64_t s_[4] = {};
};

}  // namespace engine
