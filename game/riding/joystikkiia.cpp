/*
 * Moves or turns a camera by the stick's direction on each fixed step, with kameranum choosing
 * between the two and rataon, set in start, choosing how it moves.
 */
#include "game/riding/joystikkiia.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/common/maps.h"

namespace game {

void joystikkiia::start() {
    // Overwrites a rataon loaded from the scene.
    rataon = scene().buildIndex() == scenes::garage ? 0 : 1;
}

void joystikkiia::fixedUpdate() {
    if (!cameraa || !variableJoystick) return;
    engine::GameObject& cam = *cameraa;
    engine::Vec2 d = variableJoystick->direction();
    if (kameranum == 0)
        cam.rotate(engine::Vec3{-d.y, d.x, 0});
    else if (rataon == 1)
        cam.translate({d.x, 0, 2 * d.y});
    else
        cam.translate({0.03f * d.x, 0.03f * d.y, 0});
    // Pitch and yaw steps add up to a sideways tilt, so the local roll is zeroed after each step.
    engine::Vec3 e = cam.localEulerAngles();
    cam.setLocalEulerAngles({e.x, e.y, 0});
}

REGISTER_COMPONENT(joystikkiia) {
    c.field("cameraa", &joystikkiia::cameraa);
    c.field("variableJoystick", &joystikkiia::variableJoystick);
    c.field("kameranum", &joystikkiia::kameranum);
    c.field("rataon", &joystikkiia::rataon);
}

}  // namespace game
