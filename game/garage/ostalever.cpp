/*
 * Routes a colour button's press to one of the four slot operations of the levermenuwindow
 * component, chosen by muntyyppi, and then plays a sound. With muntyyppi 2 and munnum 4, for
 * example, the sprocket operation gets colour 4.
 */
#include "game/garage/ostalever.h"

#include "engine/assets/fields.h"
#include "game/common/names.h"
#include "game/garage/levermenuparent.h"
#include "game/ridestart/sound1.h"

namespace game {

void ostalever::asennagauge() {
    auto& colours = engine::need(find(names::levermenuwindow)->getComponent<levermenuparent>(),
                                 "levermenuwindow has no colour component");
    switch (muntyyppi) {
        case 0:
            colours.asennaosatyyppi0(munnum);
            break;
        case 1:
            colours.asennaosatyyppi1(munnum);
            break;
        case 2:
            colours.asennaosatyyppi2(munnum);
            break;
        case 3:
            colours.asennaosatyyppi3(munnum);
            break;
        default:
            break;  // a button without a slot colours nothing but still clicks
    }
    // Comes after the colouring, so a colour number that the table lacks stops the press before
    // the sound.
    engine::need(find(names::sound1)->getComponent<sound1>(), "sound1 has no player")
        .soitaalennus();
}

REGISTER_COMPONENT(ostalever) {
    REGISTER_FIELD(munnum);
    REGISTER_FIELD(muntyyppi);
    c.method("asennagauge", &ostalever::asennagauge);
}

}  // namespace game
