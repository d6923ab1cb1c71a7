/*
 * Copies a pressed row's id, name and last login into the playfaboma component on "playfab", then
 * calls its katsopelaajantiedot.
 */
#include "game/online/backend/rankbuttoniaa.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "game/online/backend/playfaboma.h"

namespace game {

void rankbuttoniaa::clickmee() {
    auto holder = find("playfab");
    playfaboma* backend = holder ? holder->getComponent<playfaboma>() : nullptr;
    if (!backend) {
        engine::log("rankbuttoniaa: no backend on \"playfab\", no player card");
        return;
    }
    // The call below takes no arguments, so these three fields must be filled first.
    backend->playeridtolook = myid;
    backend->playername = myname;
    backend->playerlastlogin = lastlogin;
    backend->katsopelaajantiedot();
}

REGISTER_COMPONENT(rankbuttoniaa) {
    REGISTER_FIELD(myid);
    REGISTER_FIELD(myname);
    REGISTER_FIELD(lastlogin);
    c.method("clickmee", &rankbuttoniaa::clickmee);
}

}  // namespace game
