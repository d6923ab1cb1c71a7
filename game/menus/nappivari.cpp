/*
 * Swaps the object's Image sprite between two pictures, with pohjassaa remembering the current
 * one, so a repeated clicknow or clicknow2 leaves the sprite alone.
 */
#include "game/menus/nappivari.h"

#include "engine/assets/fields.h"
#include "engine/ui/Image.h"

namespace game {

void nappivari::clicknow() {
    if (pohjassaa == 0)
        if (auto* image = getComponent<engine::Image>()) image->sprite = pohjassa;
    // Set even when there is no Image, so the state still follows the presses.
    pohjassaa = 1;
}

void nappivari::clicknow2() {
    if (pohjassaa == 1)
        if (auto* image = getComponent<engine::Image>()) image->sprite = eipohjassa;
    pohjassaa = 0;
}

REGISTER_COMPONENT(nappivari) {
    REGISTER_FIELD(pohjassa);
    REGISTER_FIELD(eipohjassa);
    REGISTER_FIELD(pohjassaa);
    c.method("clicknow", &nappivari::clicknow);
    c.method("clicknow2", &nappivari::clicknow2);
}

}  // namespace game
