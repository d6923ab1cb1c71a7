/*
 * Connects an entry of the moped list to the garage. A pick marks the entry and the select button
 * unlocked, moves two menu panels out of view and passes the entry's number to the garage
 * controller. Separately, the level-up display turns the entry's level and price into two labels
 * and enables or disables the upgrade button.
 */
#include "game/garage/bikebutton.h"

#include <cmath>
#include <string>

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"
#include "game/garage/selectglobalmopo.h"
#include "game/ridestart/sound1.h"

namespace game {

void bikebutton::start() {
    obj().child(0)->setActive(false);
    obj().child(1)->setActive(false);
    unlocked = 1;
    // Other entries keep the number set in their data; the exit button takes the saved moped's
    // number, so pressing it shows that moped.
    if (onkoexitnappi == 1) mynumber = prefs().getInt(keys::mopo);
}

void bikebutton::naytamopontiedot() {
    engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitabuttonpush();
    unlocked = 1;
    engine::need(find("selectmopobutton")->getComponent<selectglobalmopo>(), "no select button")
        .unlocked = 1;
    find(names::bikemenu)->setLocalPosition({9990, 9990, 0});
    rendercamera& stand = engine::need(find(names::renderplace)->getComponent<rendercamera>(),
                                       "no garage controller");
    stand.toimii = 1;
    find(names::mopobuyconfirm)->setLocalPosition({9990, 0, 0});
    // Child 4 of the bottom bar keeps its state.
    engine::GameObject& bar = *find("alamenu");
    for (int i : {0, 1, 2, 3, 5, 6}) bar.child(i)->setActive(true);
    stand.mopoa(mynumber);
}

void bikebutton::laskeuppitiedot() {
    auto& up =
        engine::need(find(names::upgradebutton)->getComponent<engine::Button>(), "no button");
    // Level 8 reads "Lv9 Upgrade"; from level 9 up there is no next level to sell, so the button
    // stops responding.
    if (mylevelis < 9) {
        setLabel(*find("leveluplevua"), "Lv" + std::to_string(mylevelis + 1) + " Upgrade");
        // Halves round to the even number in the default rounding mode: 2.5 shows as 2.
        setLabel(*find("leveluphinta"),
                 engine::formatInt(static_cast<long long>(std::nearbyint(upinhinta))));
        up.interactable = true;
    } else {
        setLabel(*find("leveluplevua"), "MAX");
        setLabel(*find("leveluphinta"), "");
        up.interactable = false;
    }
}

void bikebutton::osti() {
    setLabel(*obj().child(1), "");
}

REGISTER_COMPONENT(bikebutton) {
    using B = bikebutton;
    REGISTER_FIELD(mynumber);
    REGISTER_FIELD(unlocked);
    REGISTER_FIELD(mylevelis);
    REGISTER_FIELD(upinhinta);
    REGISTER_FIELD(onkoexitnappi);
    c.method("naytamopontiedot", &B::naytamopontiedot);
    c.method("laskeuppitiedot", &B::laskeuppitiedot);
    c.method("laskeuppitiedot2", &B::laskeuppitiedot2);
    c.method("osti", &B::osti);
}

}  // namespace game
