/*
 * Switches on the first child of its own object, at start and whenever unlockkaa is called.
 */
#include "game/garage/spraymenu.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"

namespace game {

void spraymenu::unlockkaa() {
    engine::guard(this, "unlockkaa", [&] { obj().child(0)->setActive(true); });
}

REGISTER_COMPONENT(spraymenu) {
    c.method("unlockkaa", &spraymenu::unlockkaa);
}

}  // namespace game
