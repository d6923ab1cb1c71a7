#include "game/garage/ostagauge.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"

namespace game {

void ostagauge::asennagauge() {
    // until turbogaugeparent exists
    engine::log("ostagauge: no gauge component on ", names::turbogaugeparent, " yet; gauge ",
                munnum, " not fitted");
    engine::need(find(names::sound1)->getComponent<sound1>(), "sound1 has no player")
        .soitaalennus();
}

REGISTER_COMPONENT(ostagauge) {
    c.field("munnum", &ostagauge::munnum);
    c.method("asennagauge", &ostagauge::asennagauge);
}

}  // namespace game
