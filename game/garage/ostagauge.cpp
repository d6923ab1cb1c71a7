/*
 * Passes a button's gauge number to the turbogaugeparent component, which fits it, and then plays
 * the purchase sound; a missing holder or gauge component stops the press before any sound.
 */
#include "game/garage/ostagauge.h"

#include "engine/assets/fields.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"
#include "game/riding/turbogaugeparent.h"

namespace game {

void ostagauge::asennagauge() {
    engine::GameObject& holder =
        engine::need(find(names::turbogaugeparent).get(), "no turbogaugeparent");
    engine::need(holder.getComponent<turbogaugeparent>(), "turbogaugeparent has no gauge")
        .asenna(munnum);
    engine::need(find(names::sound1)->getComponent<sound1>(), "sound1 has no player")
        .soitaalennus();
}

REGISTER_COMPONENT(ostagauge) {
    REGISTER_FIELD(munnum);
    c.method("asennagauge", &ostagauge::asennagauge);
}

}  // namespace game
