/*
 * Switches on one child, 0 to 9 when randoms is non-zero and 0 to 2 otherwise, and leaves the
 * others as they are.
 */
#include "game/modes/props/randomparent.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "game/modes/props/graphics_level.h"

namespace game {

void randomparent::start() {
    switchChild(gameObject(), random().range(0, randoms != 0 ? 10 : 3), true);
}

REGISTER_COMPONENT(randomparent) {
    REGISTER_FIELD(randoms);
}

}  // namespace game
