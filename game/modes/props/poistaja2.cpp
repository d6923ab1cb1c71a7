/*
 * Switches child 0 off at the start on graphics levels 0 and 1 and leaves it untouched from 2 up.
 */
#include "game/modes/props/poistaja2.h"

#include "engine/assets/fields.h"
#include "game/modes/props/graphics_level.h"

namespace game {

void poistaja2::start() {
    if (graphicsLevel(*this) <= 1) switchChild(gameObject(), 0, false);
}

REGISTER_COMPONENT(poistaja2) {}

}  // namespace game
