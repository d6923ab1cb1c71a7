#include "game/online/backend/rankbuttoniaa.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"

namespace game {

void rankbuttoniaa::clickmee() {
    // until katsopelaajantiedot exists
    engine::log("rankbuttoniaa: the player card is not in the game yet");
}

REGISTER_COMPONENT(rankbuttoniaa) {
    c.field("myid", &rankbuttoniaa::myid);
    c.field("myname", &rankbuttoniaa::myname);
    c.field("lastlogin", &rankbuttoniaa::lastlogin);
    c.method("clickmee", &rankbuttoniaa::clickmee);
}

}  // namespace game
