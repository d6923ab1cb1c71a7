#include "game/modes/hidden/renderpyoritys.h"

#include "engine/assets/fields.h"

namespace game {

void renderpyoritys::update() {
    if (pyorii == 1) obj().rotate({0, kDegreesPerFrame, 0}, engine::Space::Self);
}

REGISTER_COMPONENT(renderpyoritys) {
    c.field("pyorii", &renderpyoritys::pyorii);
}

}  // namespace game
