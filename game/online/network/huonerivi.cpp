/*
 * Joins the room whose full name the entry holds, leaving the lobby first if the player is still
 * in it.
 */
#include "game/online/network/huonerivi.h"

#include "engine/assets/fields.h"
#include "game/online/network/netride.h"
#include "services/rooms/client/Rooms.h"

namespace game {

void huonerivi::liity() {
    auto& rooms = netride::rooms(*this);
    if (rooms.inLobby()) rooms.leaveLobby();
    rooms.joinRoom(roomName);
}

REGISTER_COMPONENT(huonerivi) {
    REGISTER_FIELD(roomName);
    c.method("liity", &huonerivi::liity);
}

}  // namespace game
