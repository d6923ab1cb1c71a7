#pragma once
// Where input comes from. The Input system polls its backend once at the start of every frame.
#include <vector>

#include "engine/input/input_types.h"

namespace engine {

// Device states that hold between frames.
struct DeviceState {
    std::vector<Gamepad> gamepads;  // connected controllers, in connection order
    Vec3 acceleration{0, 0, -1};    // in g, gravity included; a phone lying flat reads -1 on z
    Vec3 rotationRate;              // gyroscope, radians a second
    Vec3 userAcceleration;
    Quat attitude;
    Vec2 mousePosition;
    bool quitRequested = false;  // the window was closed
};

class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Appends this frame's events to raw and brings the device states up to date.
    virtual void poll(RawInput& raw) = 0;
    virtual const DeviceState& devices() const = 0;
    virtual void setGyroEnabled(bool) {}
};

}  // namespace engine
