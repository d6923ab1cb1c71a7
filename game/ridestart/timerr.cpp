/*
 * Takes one off the count each physics step; from 100, the hundredth step destroys the object.
 */
#include "game/ridestart/timerr.h"

#include "engine/assets/fields.h"

namespace game {

void timerr::fixedUpdate() {
    timerrr -= 1;
    if (timerrr < 1) destroy(gameObject());
}

REGISTER_COMPONENT(timerr) {
    REGISTER_FIELD(timerrr);
}

}  // namespace game
