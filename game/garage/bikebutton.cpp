#include "game/garage/bikebutton.h"

#include "engine/assets/fields.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"

namespace game {

void bikebutton::start() {
    obj().child(0)->setActive(false);
    obj().child(1)->setActive(false);
    unlocked = 1;
    if (onkoexitnappi == 1) mynumber = prefs().getInt(keys::mopo);
}

REGISTER_COMPONENT(bikebutton) {
    using B = bikebutton;
    c.field("mynumber", &B::mynumber);
    c.field("unlocked", &B::unlocked);
    c.field("mylevelis", &B::mylevelis);
    c.field("upinhinta", &B::upinhinta);
    c.field("onkoexitnappi", &B::onkoexitnappi);
}

}  // namespace game
