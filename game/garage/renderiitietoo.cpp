/*
 * Registers renderiitietoo with its checkmenow method, whose body is empty.
 */
#include "game/garage/renderiitietoo.h"

#include "engine/assets/fields.h"

namespace game {

REGISTER_COMPONENT(renderiitietoo) {
    c.method("checkmenow", &renderiitietoo::checkmenow);
}

}  // namespace game
