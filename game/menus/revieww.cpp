/*
 * Handles the two ways out of the popup: both click and destroy it, and avaaarvostelu opens the
 * store link in between.
 */
#include "game/menus/revieww.h"

#include "engine/assets/fields.h"
#include "game/menus/links.h"
#include "game/menus/menu_click.h"

namespace game {

void revieww::closePopup() {
    // A popup already gone leaves nothing to destroy.
    if (engine::GameObject* popup = find("reviewmenu").get()) destroy(popup);
}

void revieww::avaaarvostelu() {
    menuClick(*this);
    // Done before the popup is destroyed, since the call still uses this component.
    openLink(*this, "links.store");
    closePopup();
}

void revieww::sulje() {
    menuClick(*this);
    closePopup();
}

REGISTER_COMPONENT(revieww) {
    c.method("avaaarvostelu", &revieww::avaaarvostelu);
    c.method("sulje", &revieww::sulje);
}

}  // namespace game
