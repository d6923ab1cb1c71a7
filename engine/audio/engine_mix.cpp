/*
 * Computes the volume and pitch of every loop from one set of inputs, keeping no state between
 * calls. The revolutions pick one loop or two neighbours, the pull divides them between on-load
 * and off-load, and speed and gear change scale the result.
 */
#include "engine/audio/engine_mix.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

EngineMix mixEngine(const EngineMixSettings& s, const EngineMixInput& in) {
    size_t n = s.loopRpm.size();
    EngineMix m;
    m.band.assign(n, 0.0f);
    m.onLoad.assign(n, 0.0f);
    m.offLoad.assign(n, 0.0f);
    m.pitch.assign(n, 1.0f);
    if (n == 0) return m;

    if (in.rpm <= s.loopRpm.front()) {
        m.band.front() = 1;
    } else if (in.rpm >= s.loopRpm.back()) {
        m.band.back() = 1;
    } else {
        for (size_t i = 0; i + 1 < n; ++i) {
            float lo = s.loopRpm[i], hi = s.loopRpm[i + 1];
            if (in.rpm < lo || in.rpm > hi) continue;
            // Cosine and sine of one angle keep the summed power at 1: between loops at 2000 and
            // 4000, 3000 rpm gives both a weight of about 0.707.
            float t = mathf::inverseLerp(lo, hi, in.rpm) * mathf::kPi * 0.5f;
            m.band[i] = std::cos(t);
            m.band[i + 1] = std::sin(t);
            break;
        }
    }

    float pull = mathf::clamp01(in.shifting ? 0.0f : in.pull);
    float loud = 1.0f + s.speedLift * mathf::clamp01(std::fabs(in.speed) / s.fullSpeed);
    if (in.shifting) loud *= s.shiftVolume;
    float onGain, offGain;
    if (s.hasOffLoadLoops) {
        onGain = std::sin(pull * mathf::kPi * 0.5f);
        offGain = std::cos(pull * mathf::kPi * 0.5f) * s.offLoadVolume;
    } else {
        onGain = mathf::lerp(s.offLoadVolume, 1.0f, pull);
        offGain = 0;
    }
    for (size_t i = 0; i < n; ++i) {
        // A loop recorded at 2000 plays at 1.5 for 3000 rpm. An entry of 0 gets pitch 1, which
        // avoids a division by zero.
        float r = s.loopRpm[i] > 0 ? in.rpm / s.loopRpm[i] : 1.0f;
        m.pitch[i] = mathf::clamp(r, s.minPitch, s.maxPitch);
        m.onLoad[i] = m.band[i] * onGain * loud;
        m.offLoad[i] = m.band[i] * offGain * loud;
    }
    return m;
}

}  // namespace engine
