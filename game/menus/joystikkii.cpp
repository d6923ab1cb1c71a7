/*
 * Steps a stored preset number from 0 (off) to 3 and passes it to the ride camera when there is
 * one. The store and the label come first, so a choice made without a ride camera is kept.
 */
#include "game/menus/joystikkii.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "game/menus/menu_click.h"
#include "game/menus/settings_kit.h"
#include "game/riding/BikeCamera.h"

namespace game {

using namespace settings;

namespace {

std::string presetLabel(int n) {
    return n >= 1 && n <= 3 ? "Gamepad:\nPreset" + std::to_string(n) : "Gamepad:\noff";
}

}  // namespace

void joystikkii::start() {
    engine::guard(this, "joystikkii start", [&] {
        on = prefs().getInt(kJoystikkii);
        label(*this, presetLabel(on));
    });
}

void joystikkii::muuttaa() {
    engine::guard(this, "muuttaa", [&] {
        menuClick(*this);
        // 0, 1 and 2 step up, 3 wraps to 0. A stray value such as 5 is shown as off and also goes
        // to 0.
        const int next = on >= 0 && on <= 2 ? on + 1 : 0;
        on = next;
        prefs().setInt(kJoystikkii, on);
        label(*this, presetLabel(on));
        BikeCamera* cam = rideCamera(*this);
        if (!cam) return;
        if (on == 0) {
            cam->joystick = 0;
            cam->joystikkii = 0;
        } else {
            cam->joystick = 1;
            cam->checkohjain();
            // Set after checkohjain, so the chosen preset stands whatever that call does to it.
            cam->joystikkii = on;
        }
    });
}

REGISTER_COMPONENT(joystikkii) {
    REGISTER_FIELD(on);
    c.method("muuttaa", &joystikkii::muuttaa);
}

}  // namespace game
