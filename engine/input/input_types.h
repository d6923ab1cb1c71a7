#pragma once
// What the input layer reports: touches (the mouse is one of them), keys, game controllers
// and the device's motion sensors. Positions are pixels from the lower-left screen corner.
#include <array>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // The mouse's left button shows up as a touch with this id.
    static constexpr int kMouseId = -1;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
};

// Standard controller layout; the SDL backend maps its game controllers onto it.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

struct Gamepad {
    std::string name;
    // Sticks -1..1 with y positive downwards (as controllers report it); triggers 0..1.
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> buttons{};
    float axis(PadAxis a) const { return axes[static_cast<size_t>(a)]; }
    bool button(PadButton b) const { return buttons[static_cast<size_t>(b)]; }
};

// The gyroscope as the game reads it; rates and accelerations stay zero while it is off.
struct Gyro {
    bool enabled = false;
    Vec3 rotationRate;      // radians a second about the device axes
    Vec3 userAcceleration;  // acceleration without gravity, in g
    Vec3 gravity{0, 0, -1};
    Quat attitude;
};

// One frame's raw input from a backend, before the Input system turns it into states.
struct PointerEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    int id;
    Vec2 position;
};
struct KeyEvent {
    std::string key;  // lower-case names: "a", "space", "escape", "left", "return", "backspace"
    bool down;
};
struct RawInput {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    std::string text;  // characters typed this frame
};

}  // namespace engine
