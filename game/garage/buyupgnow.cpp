/*
 * Stores the chosen part variant for the current moped, refreshes the wallet label and shows a
 * notice on the canvas. The part type and variant come from the component's fields, while the
 * moped number and wallet are read from the preferences at each press.
 */
#include "game/garage/buyupgnow.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/garage/garage_keys.h"
#include "game/ridestart/sound1.h"

namespace game {

void buyupgnow::ostaosanyt() {
    engine::Prefs& p = prefs();
    coins = p.getInt(keys::coins);
    price = 0;
    if (coins < price) return;
    const int n = p.getInt(keys::mopo);
    p.setInt(garage_keys::variantTaken(n, parttype, partnumber), 1);
    // The flag above is kept per variant, but this value is one per part type and moped, so a new
    // choice replaces the old.
    p.setInt(garage_keys::variantInUse(parttype, n), partnumber);
    engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitaalennus();
    coins -= price;
    p.setInt(keys::coins, coins);
    setLabel(*find(keys::coins), engine::formatCoins(coins));
    setLabel(*obj().child(0), "");
    price = 0;
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject& notice = engine::need(
        instantiate(osavaihettu, canvas.position(), canvas.rotation()), "no part-changed notice");
    notice.setParent(&canvas, false);
    // Local coordinates count from the parent, so this follows setParent() and puts the notice at
    // the canvas origin.
    notice.setLocalPosition({0, 0, 0});
}

REGISTER_COMPONENT(buyupgnow) {
    using B = buyupgnow;
    REGISTER_FIELD(moponumero);
    REGISTER_FIELD(parttype);
    REGISTER_FIELD(partnumber);
    REGISTER_FIELD(price);
    REGISTER_FIELD(ostettu);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(osavaihettu);
    c.method("ostaosanyt", &B::ostaosanyt);
}

}  // namespace game
