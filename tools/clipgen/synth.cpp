/*
 * Implements the drawing kit: generators compute samples one at a time and mix them in through
 * Buf::add, which alone decides whether a position wraps or is dropped. Filters then rewrite the
 * whole buffer, so they affect only what was drawn before them. finish() comes last and turns the
 * floats into 16-bit samples.
 */
#include "tools/clipgen/synth.h"

#include <algorithm>
#include <cmath>

namespace clipgen {

// Xorshift with a final multiplication. A zero state would stay zero for ever; the constructor's +
// 1 prevents that for seed 0.
float Noise::next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    uint64_t v = s_ * 2685821657736338717ull;
    // The top 53 bits divided by 2^52 span 0 to 2, then shift down by 1.
    return static_cast<float>(static_cast<double>(v >> 11) / 4503599627370496.0 - 1.0);
}

void Buf::add(long i, float v) {
    long n = static_cast<long>(s.size());
    // Must precede the modulo, which would divide by zero.
    if (n == 0) return;
    if (loop) {
        i %= n;
        // The remainder keeps the sign: in 100 samples, -3 becomes 97.
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    s[static_cast<size_t>(i)] += v;
}

void Buf::addBuf(const Buf& o, float at, float gain) {
    long start = std::lround(at * kRate);
    for (size_t i = 0; i < o.size(); ++i) add(start + static_cast<long>(i), o.s[i] * gain);
}

void tone(Buf& b, float at, float dur, const std::function<float(float)>& freq,
          const std::function<float(float)>& amp, int shape) {
    long start = std::lround(at * kRate);
    long n = std::lround(dur * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Summing the phase in cycles keeps the wave continuous when the frequency changes.
        phase += freq(t) / kRate;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        float v;
        switch (shape) {
            case 1:
                v = std::tanh(3.0f * std::sin(kTau * p)) * 0.8f;
                break;
            case 2:
                v = 2.0f * p - 1.0f;
                break;
            case 3:
                v = 4.0f * std::fabs(p - 0.5f) - 1.0f;
                break;
            default:
                v = std::sin(kTau * p);
        }
        b.add(start + i, v * amp(t));
    }
}

void noise(Buf& b, Noise& nz, float at, float dur, const std::function<float(float)>& amp, float lp,
           float hp) {
    long start = std::lround(at * kRate);
    long n = std::lround(dur * kRate);
    // With lp at 0 the factor is 1 and the noise passes unchanged; with hp at 0, hpState stays 0
    // and nothing is subtracted.
    float a = lp > 0 ? 1.0f - std::exp(-kTau * lp / kRate) : 1.0f;
    float h = hp > 0 ? 1.0f - std::exp(-kTau * hp / kRate) : 0.0f;
    float low = 0, hpState = 0;
    for (long i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        low += a * (nz.next() - low);
        hpState += h * (low - hpState);
        b.add(start + i, (low - hpState) * amp(t));
    }
}

void ping(Buf& b, float at, float freq, float rate, float amp) {
    // Stops at exp(-7), about 0.1% of the level, or after 3 s. Rate 50 rings for 0.14 s.
    float dur = std::min(3.0f, 7.0f / rate);
    tone(
        b, at, dur, [freq](float) { return freq; },
        [rate, amp](float t) { return amp * std::exp(-rate * t); });
}

void bandpass(Buf& b, float centre, float q) {
    // Two passes so a looped buffer settles before the second one is kept.
    float w = kTau * centre / kRate;
    // r must stay between 0 and 1 or the resonance won't die away; higher q brings it nearer 1.
    float r = 1.0f - w / (2.0f * q);
    float c = 2.0f * r * std::cos(w);
    float y1 = 0, y2 = 0;
    std::vector<float> out(b.size());
    int passes = b.loop ? 2 : 1;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < b.size(); ++i) {
            float y = (1.0f - r) * b.s[i] + c * y1 - r * r * y2;
            y2 = y1;
            y1 = y;
            out[i] = y;
        }
    b.s = std::move(out);
}

void lowpass(Buf& b, float cutoff) {
    float a = 1.0f - std::exp(-kTau * cutoff / kRate);
    float y = 0;
    // The second pass starts from the state at the loop's end, so the seam is filtered like any
    // other point.
    int passes = b.loop ? 2 : 1;
    std::vector<float> out(b.size());
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < b.size(); ++i) {
            y += a * (b.s[i] - y);
            out[i] = y;
        }
    b.s = std::move(out);
}

std::vector<int16_t> finish(Buf& b, float peak) {
    float m = 0;
    for (float v : b.s) m = std::max(m, std::fabs(v));
    // Silence gets gain 0 instead of a division by zero.
    float g = m > 0 ? peak / m : 0;
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(b.s[i] * g, -1.0f, 1.0f) * 32767.0f));
    return out;
}

float adsr(float t, float dur, float a, float d, float s, float r) {
    if (t < 0 || t > dur) return 0;
    float v = t < a ? t / a : (t < a + d ? 1.0f - (1.0f - s) * (t - a) / d : s);
    // Multiplies the fade into whatever stage is running, so short notes still end at zero.
    if (t > dur - r) v *= std::max(0.0f, (dur - t) / r);
    return v;
}

float decay(float t, float rate) {
    return std::exp(-rate * t);
}

float noteHz(int midi) {
    // Note 69 is 440 Hz and 12 steps double it; note 60 gives 261.6 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

}  // namespace clipgen
