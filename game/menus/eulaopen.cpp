/*
 * Each button plays the menu click, then gives openLink the name of a setting, so no address is
 * written here.
 */
#include "game/menus/eulaopen.h"

#include "engine/assets/fields.h"
#include "game/menus/links.h"
#include "game/menus/menu_click.h"

namespace game {

void eulaopen::avaataa() {
    menuClick(*this);
    openLink(*this, "links.licence");
}

void eulaopen::avaataa2() {
    menuClick(*this);
    openLink(*this, "links.privacy");
}

REGISTER_COMPONENT(eulaopen) {
    c.method("avaataa", &eulaopen::avaataa);
    c.method("avaataa2", &eulaopen::avaataa2);
}

}  // namespace game
