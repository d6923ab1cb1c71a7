/*
 * Switches child 0 off at the start on graphics level 0 and leaves it untouched above that.
 */
#include "game/modes/props/poistaja.h"

#include "engine/assets/fields.h"
#include "game/modes/props/graphics_level.h"

namespace game {

void poistaja::start() {
    if (graphicsLevel(*this) == 0) switchChild(gameObject(), 0, false);
}

REGISTER_COMPONENT(poistaja) {}

}  // namespace game
