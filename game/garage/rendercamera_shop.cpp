// The bike shop on the garage controller: buying the shop moped as the bike in use, making a
// moped the bike in use, and the shop's category buttons.
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/maps.h"
#include "game/common/names.h"
#include "game/garage/garage_keys.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace gk = garage_keys;

namespace {

// Sets the colour keys numbered 1 to 4 to 0, so a bike just taken into use does not inherit the
// values stored for the one before it.
void freshBikeInUse(engine::Prefs& p) {
    for (int k = 1; k <= 4; ++k) p.setInt(keys::numbered("usedcolor", k), 0);
}

}  // namespace

void rendercamera::buybike() {
    engine::Prefs& p = prefs();
    // Read again from the store, so the price test and the subtraction below work on the stored
    // balance and not on an older field value.
    coins = p.getInt(keys::coins);
    const rendertiedot& shop =
        engine::need(find("kauppamopot")->child(valittukauppamopo)->getComponent<rendertiedot>(),
                     "shop moped has no data record");
    const int price = shop.prize;
    // Equal is enough: 500 coins buy a moped priced 500 and leave 0.
    if (coins < price) return;
    // A bike already in use ends the purchase here, before coins are taken or keys changed.
    if (p.getInt(gk::mopoinuse) > 0) {
        engine::need(find(names::bikespawn)->getComponent<bikespawn>(), "no ride start")
            .spawnstorebike();
        return;
    }
    coins -= price;
    p.setInt(keys::coins, coins);
    p.setInt(gk::mopoinuse, shop.mopo);
    freshBikeInUse(p);
    // Slots at 0 and conditions at 100 are where vahennaosienkuntoa starts from: with slot 2 at 0,
    // condition 2 falls from 100 to 95 on the first launch.
    for (int k = 0; k < 7; ++k) p.setInt(gk::partSlot(k), 0);
    for (int k = 0; k < 7; ++k) p.setInt(gk::partCondition(k), 100);
    setLabel(*coinobject, engine::formatCoins(coins));
    find("alapalkkiparent")->child(0)->setActive(true);
    for (std::string_view b : {names::gotoplay, gk::openpartsmenu, gk::openpaintmenu,
                               gk::openupgradesmenu, gk::opensellmenu})
        engine::need(find(b)->getComponent<engine::Button>(), "no button").interactable = true;
    engine::GameObject& sets = *find("garageparent");
    sets.child(1)->setActive(false);
    sets.child(0)->setActive(true);
    siirtyy = 0;
    find(names::camerapivot)->setPosition({0.2f, -4.8f, 40.31f});
    find("bikeshopwindow")->setLocalPosition({9990, 0, 0});
    for (engine::GameObject* o : scene().findAllWithTag(names::rendermopo)) destroy(o);
    loadmymoped();
}

// Takes no coins and leaves the part slots and conditions as they are. The keys are written before
// the garage is loaded again, so the new scene finds them in place.
void rendercamera::mopoooo(int n) {
    prefs().setInt(gk::mopoinuse, n);
    freshBikeInUse(prefs());
    engine().loadScene(scenes::garage);
}

void rendercamera::mopoiksi() {
    category = 0;
    prefs().setInt(gk::category, 0);
}
void rendercamera::mopoiksi2() {
    category = 1;
    prefs().setInt(gk::category, 1);
}
void rendercamera::mopoiksi3() {
    category = 2;
    prefs().setInt(gk::category, 2);
}

}  // namespace game
