#include "game/ridestart/Fan.h"

#include "engine/assets/fields.h"

namespace game {

void Fan::update() {
    // The turn carries the Y and Z parts of the present rotation: for a fan turned about X
    // alone they are 0 and it spins about X only; a fan set at another angle drifts a little.
    const engine::Quat r = obj().rotation();
    obj().rotate(engine::Vec3{speed, r.y, r.z});
}

REGISTER_COMPONENT(Fan) {
    REGISTER_FIELD(speed);
}

}  // namespace game
