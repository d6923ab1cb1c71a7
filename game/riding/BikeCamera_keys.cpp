// The keyboard as extra fingers on the ride's touch controls, for a desktop without a game
// controller: each held key holds a finger on its control (the throttle keys on the throttle
// stick or the throttle buttons, the steering and lean keys on the steering stick, the other
// keys on their buttons), so several keys are several fingers and the touch path runs as for a
// hand on the screen. The mouse stays one more finger; with a controller the keys are its own.
#include <array>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/RectTransform.h"
#include "game/riding/BikeCamera.h"

namespace game {

namespace {

// Finger ids of their own, away from the screen's and the mouse's.
constexpr int kFirstFingerId = -200;

struct KeyButton {
    const char* key;
    const char* control;  // the button's object
};

constexpr std::array<KeyButton, 10> kButtons = {{{"space", "leanback"},
                                                 {"c", "clutch"},
                                                 {"b", "Brake"},
                                                 {"e", "gearup"},
                                                 {"q", "geardown"},
                                                 {"n", "nitrobutton"},
                                                 {"r", "resetbutton"},
                                                 {"v", "camerabutton"},
                                                 {"m", "mirrorbutton"},
                                                 {"t", "trickbutton"}}};

// Fingers: 0 throttle stick or throttle button, 1 brake button, 2 steering stick, then buttons.
constexpr size_t kThrottle = 0, kBrakeButton = 1, kSteering = 2, kFirstButton = 3;

engine::GameObject* activeObject(const engine::Ref<engine::Joystick>& stick) {
    engine::Joystick* j = stick.get();
    return j && j->obj().activeInHierarchy() ? &j->obj() : nullptr;
}

}  // namespace

void BikeCamera::keyFingers() {
    if (keyFingers_.empty()) keyFingers_.resize(kFirstButton + kButtons.size());
    const bool keysAreFingers = ready == 1 && joystick != 1 && bikeScript;
    auto& input = engine().system<engine::Input>();
    auto held = [&](const char* k) { return keysAreFingers && input.getKey(k); };
    const bool gas = held("w"), brake = held("s");
    if (nappiskaasu == 1) {
        // The throttle and brake buttons of button throttle.
        holdFinger(kThrottle, gas ? find("control1").get() : nullptr, {});
        holdFinger(kBrakeButton, brake ? find("control2").get() : nullptr, {});
    } else {
        // Pulled down for throttle, pushed up to brake; the inverted setting swaps them.
        const float pull = onkoinvertedpois == 1 ? 1.0f : -1.0f;
        const float y = (gas ? pull : 0.0f) - (brake ? pull : 0.0f);
        holdFinger(kThrottle, y != 0 ? activeObject(variableJoystick) : nullptr, {0, y});
        holdFinger(kBrakeButton, nullptr, {});
    }
    const float x =
        (held("d") || held("right") ? 1.0f : 0.0f) - (held("a") || held("left") ? 1.0f : 0.0f);
    const float lean = (held("up") ? 1.0f : 0.0f) - (held("down") ? 1.0f : 0.0f);
    holdFinger(kSteering, x != 0 || lean != 0 ? activeObject(variableJoystick2) : nullptr,
               {x, lean});
    for (size_t i = 0; i < kButtons.size(); ++i)
        holdFinger(kFirstButton + i,
                   held(kButtons[i].key) ? find(kButtons[i].control).get() : nullptr, {});
}

// Holds finger `index` on `control` (none lifts it) at `offset` from its centre, in units of a
// stick's radius: it goes down at the centre, so it lands on the control, and slides out from
// there the next frame.
void BikeCamera::holdFinger(size_t index, engine::GameObject* control, engine::Vec2 offset) {
    KeyFinger& f = keyFingers_[index];
    auto& input = engine().system<engine::Input>();
    const int id = kFirstFingerId - static_cast<int>(index);
    if (f.down && (!control || f.on.get() != control)) {
        input.queuePointer({engine::PointerEvent::Up, id, f.at});
        f.down = false;
        f.on = nullptr;
        return;  // a new control gets its finger next frame
    }
    if (!control) return;
    const engine::Vec2 centre = engine::screenRectOf(*control).centre();
    if (!f.down) {
        f.down = true;
        f.on = control;
        f.at = centre;
        input.queuePointer({engine::PointerEvent::Down, id, centre});
        return;
    }
    float px = 0;
    if (auto* stick = control->getComponent<engine::Joystick>())
        px = stick->radius * control->lossyScale().x;
    const engine::Vec2 to = centre + offset * px;
    if (to.x != f.at.x || to.y != f.at.y) {
        f.at = to;
        input.queuePointer({engine::PointerEvent::Move, id, to});
    }
}

}  // namespace game
