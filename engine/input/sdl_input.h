#pragma once
// Input from SDL: touches, mouse, keyboard, text, game controllers, the accelerometer and the
// gyroscope. It reads the frame's events from PlatformEvents, so window resizes reach the
// Screen and a closed window reads as a quit request.
//
// On a desktop without motion sensors the keyboard stands in for tilting the device: holding
// the left or right arrow leans the reported acceleration to -0.5 g or +0.5 g on x (full
// steering, the ride steers by twice that), easing over a few frames; and the mouse's left
// button is a touch. docs/controls.md lists every key.
#include <memory>

#include "engine/input/input_backend.h"

namespace engine {

class Screen;
class PlatformEvents;

class SdlInput : public InputBackend {
  public:
    SdlInput(Screen& screen, PlatformEvents& events);
    ~SdlInput() override;
    void poll(RawInput& raw) override;
    const DeviceState& devices() const override { return state_; }
    void setGyroEnabled(bool on) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    DeviceState state_;
};

}  // namespace engine
