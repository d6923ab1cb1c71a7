/*
 * Turns the wheel by a fixed step each frame, so its speed follows the frame rate.
 */
#include "game/modes/props/rengaspyorii.h"

#include "engine/assets/fields.h"

namespace game {

void rengaspyorii::update() {
    if (ready == 1) obj().rotate({1, 0, 0}, engine::Space::Self);
}

REGISTER_COMPONENT(rengaspyorii) {
    REGISTER_FIELD(ready);
    c.method("stoppaamut", &rengaspyorii::stoppaamut);
}

}  // namespace game
