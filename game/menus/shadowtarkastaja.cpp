/*
 * Compares the stored level once, at start, so a level raised later in the same scene leaves the
 * object standing.
 */
#include "game/menus/shadowtarkastaja.h"

#include "engine/assets/fields.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"

namespace game {

void shadowtarkastaja::start() {
    if (prefs().getInt(keys::shadow2) >= 3) destroy(gameObject());
}

REGISTER_COMPONENT(shadowtarkastaja) {}

}  // namespace game
