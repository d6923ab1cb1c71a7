#pragma once
// Axes and buttons read by name. Each name lists its sources; the axis reads the source with
// the largest magnitude this frame, so a gamepad stick and the keyboard can share a name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_types.h"

namespace engine {

struct AxisSource {
    enum Kind { Stick, Button, Keys } kind = Stick;
    PadAxis axis = PadAxis::LeftX;         // Stick
    PadButton button = PadButton::A;       // Button: reads 1 while held
    std::string positiveKey, negativeKey;  // Keys: +1 / -1 while held
    bool invert = false;
    float deadZone = 0.19f;  // sticks only: smaller deflections read 0
};

struct AxisDef {
    std::string name;
    std::vector<AxisSource> sources;
};

class InputConfig {
  public:
    // Every name the game reads, mapped to a standard controller and the keyboard:
    //   "Horizontal"       left stick x, keys left/right and a/d
    //   "Vertical"         left stick y (up is +1), keys up/down and w/s
    //   "Fire1"            button A, key left ctrl
    //   "Fire2"            button B, key left alt
    //   "Debug Next"       left trigger, key page down
    //   "Debug Previous"   right trigger, key page up
    //   "Debug Validate"   button Y, key return
    //   "Debug Persistent" button X, key right shift
    static InputConfig defaults();

    const AxisDef* find(std::string_view name) const;
    // Adds the name, or replaces its sources when it exists.
    void set(AxisDef def);
    const std::vector<AxisDef>& axes() const { return axes_; }

  private:
    std::vector<AxisDef> axes_;
};

}  // namespace engine
