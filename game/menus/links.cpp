/*
 * Resolves a setting's name to an address and opens it in the browser; the result is false when
 * the address is refused.
 */
#include "game/menus/links.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/Browser.h"
#include "services/hub/Services.h"

namespace game {

bool openLink(const engine::Component& from, std::string_view setting) {
    const std::string url = services::Services::of(from.engine()).settings().text(setting);
    // Tested before the browser is asked, so other address schemes never get there.
    if (!engine::Browser::webAddress(url)) {
        engine::log("links: ", setting, " is no http or https address; nothing opened");
        return false;
    }
    return from.engine().system<engine::Browser>().open(url);
}

}  // namespace game
