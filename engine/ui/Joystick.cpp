/*
 * Turns a finger's screen position into a stick direction and keeps the knob in step, since press,
 * drag, release and disabling all end in set().
 */
#include "engine/ui/Joystick.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Joystick::setup() {
    scene().system<UiSystem>();
}

Vec2 Joystick::directionAt(Vec2 p) const {
    // At radius 50 and scale 2, px is 100: an offset of (30, 40) gives (0.3, 0.4), and (120, 0) is
    // cut to (1, 0).
    float px = radius * obj().lossyScale().x;
    if (px <= 0) return {};
    Vec2 d = (p - screenRectOf(obj()).centre()) / px;
    float len = d.length();
    if (len <= deadZone) return {};
    return len > 1 ? d / len : d;
}

void Joystick::set(Vec2 d) {
    direction_ = d;
    if (GameObject* h = handle.get())
        if (h->parent() == gameObject()) h->setLocalPosition({d.x * radius, d.y * radius, 0});
}

void Joystick::pointerDown(const PointerData& p) {
    held_ = true;
    set(directionAt(p.position));
}

void Joystick::drag(const PointerData& p) {
    if (held_) set(directionAt(p.position));
}

void Joystick::pointerUp(const PointerData&, bool) {
    held_ = false;
    set({});
}

// UiSystem skips disabled components, so the release may not arrive; without this the last
// direction would stay.
void Joystick::onDisable() {
    held_ = false;
    set({});
}

REGISTER_COMPONENT(Joystick) {
    REGISTER_FIELD(radius);
    REGISTER_FIELD(deadZone);
    REGISTER_FIELD(handle);
}

}  // namespace engine
