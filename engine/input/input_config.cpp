/*
 * Builds a table that maps each name to its input sources, and lets callers look up or replace
 * entries. The helpers each fill in one kind of AxisSource, defaults() stores the results through
 * set(), and find() searches the same list linearly. Names are matched exactly, case included.
 */
#include "engine/input/input_config.h"

namespace engine {

namespace {
AxisSource stick(PadAxis a, bool invert = false) {
    AxisSource s;
    s.kind = AxisSource::Stick;
    s.axis = a;
    s.invert = invert;
    return s;
}
// A trigger is read as a stick axis, so it keeps that kind and only narrows the dead zone from
// 0.19 to 0.05.
AxisSource trigger(PadAxis a) {
    AxisSource s = stick(a);
    s.deadZone = 0.05f;
    return s;
}
AxisSource button(PadButton b) {
    AxisSource s;
    s.kind = AxisSource::Button;
    s.button = b;
    return s;
}
AxisSource keys(std::string pos, std::string neg = {}) {
    AxisSource s;
    s.kind = AxisSource::Keys;
    s.positiveKey = std::move(pos);
    s.negativeKey = std::move(neg);
    return s;
}
}  // namespace

InputConfig InputConfig::defaults() {
    InputConfig c;
    c.set({"Horizontal", {stick(PadAxis::LeftX), keys("right", "left"), keys("d", "a")}});
    // Controllers report y growing downwards; the game wants up (throttle) positive.
    c.set({"Vertical", {stick(PadAxis::LeftY, true), keys("up", "down"), keys("w", "s")}});
    c.set({"Fire1", {button(PadButton::A), keys("left ctrl")}});
    c.set({"Fire2", {button(PadButton::B), keys("left alt")}});
    c.set({"Debug Next", {trigger(PadAxis::TriggerLeft), keys("page down")}});
    c.set({"Debug Previous", {trigger(PadAxis::TriggerRight), keys("page up")}});
    c.set({"Debug Validate", {button(PadButton::Y), keys("return")}});
    c.set({"Debug Persistent", {button(PadButton::X), keys("right shift")}});
    return c;
}

const AxisDef* InputConfig::find(std::string_view name) const {
    for (const AxisDef& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

// Replacing keeps the entry's place in the list. Adding may reallocate the vector, so a pointer
// from an earlier find() must not be kept across this call.
void InputConfig::set(AxisDef def) {
    for (AxisDef& a : axes_)
        if (a.name == def.name) {
            a = std::move(def);
            return;
        }
    axes_.push_back(std::move(def));
}

}  // namespace engine
