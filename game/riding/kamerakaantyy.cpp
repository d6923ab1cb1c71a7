/*
 * Turns or moves the main camera by touch once alkaatoimii has found it and set toimii. One finger
 * turns it: the drag since touch-down is kept in the fields and acts as a turning rate. Two
 * fingers move it along its forward axis by the change in their distance, with no state kept
 * between frames.
 */
#include "game/riding/kamerakaantyy.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "game/common/names.h"

namespace game {

void kamerakaantyy::alkaatoimii() {
    // Looked up here, not at start, so update does nothing until this call.
    camerapivot = find(names::mainCamera);
    toimii = 1;
}

void kamerakaantyy::update() {
    if (toimii != 1 || !camerapivot) return;
    auto& input = engine().system<engine::Input>();
    engine::GameObject& pivot = *camerapivot;
    if (input.touchCount() == 1) {
        const engine::Touch& t = input.touches()[0];
        if (t.phase == engine::TouchPhase::Began) {
            fp = lp = t.position;
            // A new touch starts from no drag, or a tap would turn by the last finger's drag.
            dragDistance = dragDistance2 = 0;
        } else if (t.phase == engine::TouchPhase::Moved) {
            // fp stays at the touch-down point; only lp follows the finger, so the drag can shrink
            // again when the finger moves back.
            lp = t.position;
            dragDistance = lp.x - fp.x;
            dragDistance2 = lp.y - fp.y;
        }
        // Measured from the touch-down point, so holding a drag keeps the camera turning.
        if (std::fabs(dragDistance) > 30 || std::fabs(dragDistance2) > 30) {
            // Only the longer axis acts, a tie going to pitch, and roll is set to 0. A drag of 100
            // across and 20 down adds 100 * 0.005 = 0.5 degrees of yaw per frame.
            engine::Vec3 e = pivot.localEulerAngles();
            if (std::fabs(dragDistance) > std::fabs(dragDistance2))
                pivot.setLocalEulerAngles({e.x, e.y + dragDistance * 0.005f, 0});
            else
                pivot.setLocalEulerAngles({e.x + dragDistance2 * 0.005f, e.y, 0});
        }
    } else if (input.touchCount() == 2) {
        const engine::Touch& a = input.touches()[0];
        const engine::Touch& b = input.touches()[1];
        // Taking off each finger's last movement gives the distance one frame ago.
        float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
        float now = (a.position - b.position).length();
        // Fingers going from 100 to 120 apart give -(100 - 120) * 0.01 = 0.2 forward; closing them
        // moves back.
        pivot.setPosition(pivot.position() + pivot.forward() * (-(before - now) * 0.01f));
    }
}

REGISTER_COMPONENT(kamerakaantyy) {
    using K = kamerakaantyy;
    c.field("toimii", &K::toimii);
    c.field("camerapivot", &K::camerapivot);
    c.field("fp", &K::fp);
    c.field("lp", &K::lp);
    c.field("dragDistance", &K::dragDistance);
    c.field("dragDistance2", &K::dragDistance2);
    c.method("alkaatoimii", &K::alkaatoimii);
}

}  // namespace game
