#include "game/garage/selectparts.h"

#include "engine/assets/fields.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"
#include "game/garage/coin_parts.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/saveparts.h"
#include "game/ridestart/sound1.h"

namespace game {

namespace cp = coin_parts;

void selectparts::select() {
    engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitaalennus();
    mopo = engine::need(find(names::renderplace)->getComponent<rendercamera>(),
                        "no garage controller")
               .mopo;
    const int n = mopo;
    bought = prefs().getInt(cp::paidKey(n, isexhaust, number));
    saveparts& shop =
        engine::need(find("savepartsbutton")->getComponent<saveparts>(), "no coin shop");
    // A selection made for another moped is not this one's: start from this moped's levels.
    shop.belongTo(n);
    shop.level(isexhaust) = number;
    // Priced before the preview: a press with no preview moped on show still costs its price.
    shop.price(isexhaust) = cp::price(n, number, bought != 0);
    shop.check();
    auto preview = find(names::mopo33);
    rendertiedot& record = engine::need(preview->getComponent<rendertiedot>(), "no preview record");
    if (int* field = cp::recordField(record, isexhaust)) *field = number;
    showparts();
    record.calculatepowers2();
}

void selectparts::showparts() {
    cp::show(*this, isexhaust, number);
}

REGISTER_COMPONENT(selectparts) {
    using S = selectparts;
    REGISTER_FIELD(number);
    REGISTER_FIELD(bought);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(isexhaust);
    c.method("select", &S::select);
    c.method("showparts", &S::showparts);
}

}  // namespace game
