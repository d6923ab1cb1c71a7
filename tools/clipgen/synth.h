#pragma once
// Small deterministic synthesis kit for the clip tool: a buffer of float samples that a clip is
// drawn into (wrapping round for loops, so a loop's seam has no click), a seeded noise source
// and a few shapes and filters.
#include <cstdint>
#include <functional>
#include <vector>

namespace clipgen {

inline constexpr int kRate = 22050;
inline constexpr float kTau = 6.28318530718f;

class Noise {
  public:
    explicit Noise(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float next();  // uniform in [-1, 1)
    float uniform() { return next() * 0.5f + 0.5f; }

  private:
    uint64_t s_;
};

struct Buf {
    std::vector<float> s;
    bool loop = false;  // additions past the end wrap to the start
    explicit Buf(float seconds, bool looped = false)
        : s(static_cast<size_t>(seconds * kRate + 0.5f), 0.0f), loop(looped) {}
    size_t size() const { return s.size(); }
    float seconds() const { return static_cast<float>(s.size()) / kRate; }
    void add(long i, float v);
    void addBuf(const Buf& o, float at, float gain = 1.0f);
};

// A tone whose frequency and amplitude follow functions of time (seconds from its start).
// shape: 0 sine, 1 square-ish (soft), 2 saw, 3 triangle.
void tone(Buf& b, float at, float dur, const std::function<float(float)>& freq,
          const std::function<float(float)>& amp, int shape = 0);
// Noise shaped by amp(t), low-passed at lp Hz and high-passed at hp Hz (0 = off).
void noise(Buf& b, Noise& n, float at, float dur, const std::function<float(float)>& amp, float lp,
           float hp = 0);
// A damped resonance struck at a time (a decaying sine).
void ping(Buf& b, float at, float freq, float decay, float amp);
// Band-pass in place (two-pole resonator), for scrapes and formants.
void bandpass(Buf& b, float centre, float q);
void lowpass(Buf& b, float cutoff);
// Peak to the given level, then to 16-bit.
std::vector<int16_t> finish(Buf& b, float peak = 0.8f);

// Envelopes.
float adsr(float t, float dur, float a, float d, float s, float r);
float decay(float t, float rate);  // exp(-rate t)
float noteHz(int midi);

}  // namespace clipgen
