/*
 * Registers the pager's page component, with no fields or methods.
 */
#include "game/menus/UIScreen.h"

#include "engine/assets/fields.h"

namespace game {

REGISTER_COMPONENT(UIScreen) {
    (void)c;
}

}  // namespace game
