/*
 * Removes a taken coin through the rooms service when it has a network id, and locally otherwise.
 */
#include "game/online/network/multikolikko.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "game/online/network/netride.h"
#include "game/online/network/verkkonakyma.h"
#include "services/rooms/client/Rooms.h"

namespace game {

void multikolikko::tuhoamut() {
    auto* view = getComponent<verkkonakyma>();
    if (!view || view->viewID == 0) {
        engine::log("tuhoamut: the coin is no network object; it goes here only");
        destroy(&obj());
        return;
    }
    // The coin remains until the service destroys it, so a second touch meanwhile must not repeat
    // the request.
    if (asked_) return;
    asked_ = true;
    netride::rooms(*this).destroy(view->viewID);
}

REGISTER_COMPONENT(multikolikko) {
    c.method("tuhoamut", &multikolikko::tuhoamut);
}

}  // namespace game
