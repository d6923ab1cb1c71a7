#pragma once
// The arrow keys standing in for tilting the device on a desktop: a held arrow leans the device
// over gradually, as a hand turns a phone, and letting go brings it back level the same way, so a
// short tap tilts a little and a held key reaches the full tilt in half a second.
#include <algorithm>

namespace engine {

struct KeyTilt {
    static constexpr float kFull = 0.5f;           // g sideways at full tilt
    static constexpr float kStep = kFull / 30.0f;  // g a frame: full tilt after 0.5 s

    float x = 0;  // g sideways now

    // One frame with these arrows held; the sideways acceleration the device then reads.
    float step(bool left, bool right) {
        const float target = (right ? kFull : 0.0f) - (left ? kFull : 0.0f);
        x += std::clamp(target - x, -kStep, kStep);
        return x;
    }
};

}  // namespace engine
