/*
 * Destroys the button's object when poista is called, directly or by name.
 */
#include "game/ridestart/tuhoonappi.h"

#include "engine/assets/fields.h"

namespace game {

void tuhoonappi::poista() {
    destroy(gameObject());
}

REGISTER_COMPONENT(tuhoonappi) {
    c.method("poista", &tuhoonappi::poista);
}

}  // namespace game
