/*
 * Steps the object half a degree per update while pyorii is 1: 720 updates per turn.
 */
#include "game/modes/hidden/renderpyoritys.h"

#include "engine/assets/fields.h"

namespace game {

void renderpyoritys::update() {
    if (pyorii == 1) obj().rotate({0, kDegreesPerFrame, 0}, engine::Space::Self);
}

REGISTER_COMPONENT(renderpyoritys) {
    REGISTER_FIELD(pyorii);
}

}  // namespace game
