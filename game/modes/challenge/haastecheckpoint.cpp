/*
 * Passes the first touch of the finish to the challenge that onkowheeliehaaste selects, then
 * destroys the checkpoint, which frees its name for the next one that alotahaaste spawns.
 */
#include "game/modes/challenge/haastecheckpoint.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "game/modes/challenge/haaste0.h"
#include "game/modes/challenge/haaste1.h"

namespace game {

void haastecheckpoint::koskee() {
    if (osui == 1) return;
    // Set before maalissa is called, so that a repeated touch cannot raise the level twice.
    osui = 1;
    if (onkowheeliehaaste == 1)
        engine::need(find("haaste0")->getComponent<haaste0>(), "haaste0 without its challenge")
            .maalissa();
    else
        engine::need(find("haaste1")->getComponent<haaste1>(), "haaste1 without its challenge")
            .maalissa();
    destroy(gameObject());
}

REGISTER_COMPONENT(haastecheckpoint) {
    REGISTER_FIELD(onkowheeliehaaste);
    REGISTER_FIELD(osui);
    c.method("koskee", &haastecheckpoint::koskee);
}

}  // namespace game
