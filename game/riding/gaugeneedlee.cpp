/*
 * Copies the moped's speed each frame outside the garage and turns it into the yaw of this object;
 * without a moped the needle stays where it was.
 */
#include "game/riding/gaugeneedlee.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "game/common/maps.h"
#include "game/riding/BikeControl.h"

namespace game {

void gaugeneedlee::update() {
    if (scene().buildIndex() == scenes::garage) return;
    BikeControl* bike = mopo ? mopo->getComponent<BikeControl>() : nullptr;
    if (!bike) return;
    speed = bike->speed;
    // With offset 0 and kerroin 1, speed 50 gives -180 + 110 = -70 degrees.
    obj().setLocalEulerAngles({0, needleAngle(offset, speed, kerroin), 0});
}

REGISTER_COMPONENT(gaugeneedlee) {
    c.field("mopo", &gaugeneedlee::mopo);
    c.field("offset", &gaugeneedlee::offset);
    c.field("speed", &gaugeneedlee::speed);
    c.field("kerroin", &gaugeneedlee::kerroin);
}

}  // namespace game
