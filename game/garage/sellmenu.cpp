/*
 * Works in two steps that share mopedworth. checkprize reads the moped on show, works out the
 * offer and enables the sell button; sellbike later pays that same amount, so checkprize must have
 * run for the moped being sold.
 */
#include "game/garage/sellmenu.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/garage/garage_keys.h"
#include "game/garage/rendertiedot.h"

namespace game {

namespace {

void interactable(const engine::Component& c, std::string_view button, bool on) {
    engine::need(c.find(button)->getComponent<engine::Button>(), "no button").interactable = on;
}

}  // namespace

void sellmenu::checkprize() {
    const rendertiedot& shown =
        engine::need(find(names::mopo1)->getComponent<rendertiedot>(), "no data record");
    mopo = shown.mopo;
    // Moped 0 is never offered: the panel keeps what its last opening showed.
    if (mopo == 0) return;
    interactable(*this, "sellnowbutton", true);
    // Whole-number half, rounded down: a price of 2501 offers 1250.
    mopedworth = shown.prize / 2;
    setLabel(*find("sellprizeinfo"),
             "Sell your\n" + shown.namee + "\nfor " + std::to_string(mopedworth) + "?");
}

void sellmenu::sellbike() {
    engine::Prefs& p = prefs();
    coins = p.getInt(keys::coins) + mopedworth;
    p.setInt(keys::coins, coins);
    setLabel(*find(keys::coins), engine::formatCoins(coins));
    // Written together with the removal from the stand, so that neither the stored slot nor the
    // scene keeps the sold moped.
    p.setInt(garage_keys::mopoinuse, 0);
    destroy(find(names::mopo1).get());
    namespace gk = garage_keys;
    // These menus and the play button have no moped to work on after the sale, so they are
    // switched off.
    for (std::string_view b : {gk::opensellmenu, names::gotoplay, gk::openpartsmenu,
                               gk::openpaintmenu, gk::openupgradesmenu})
        interactable(*this, b, false);
    obj().setLocalPosition({9990, 150, 0});
}

REGISTER_COMPONENT(sellmenu) {
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(mopedworth);
    REGISTER_FIELD(coins);
    c.method("checkprize", &sellmenu::checkprize);
    c.method("sellbike", &sellmenu::sellbike);
}

}  // namespace game
