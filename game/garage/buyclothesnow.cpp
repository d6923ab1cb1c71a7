/*
 * Saves the clothes choice that the option button placed in its fields: the item is marked as
 * taken and becomes the one in use for its type, and the wallet is written back.
 */
#include "game/garage/buyclothesnow.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/garage/clothes_kit.h"
#include "game/menus/menu_click.h"

namespace game {

using namespace clothes;

void buyclothesnow::ostaosanyt() {
    engine::guard(this, "ostaosanyt", [&] {
        engine::Prefs& p = prefs();
        coins = p.getInt(keys::coins);
        price = 0;
        if (coins < price) return;
        // Only a helmet design comes with a model number, so other types leave the saved model
        // alone.
        if (parttype == kDesign) p.setInt(kHelmettype, helmettype);
        p.setInt(taken(parttype, partnumber), 1);
        // There is one value per clothes type, so the new item replaces the previous one.
        p.setInt(inUse(parttype), partnumber);
        menuClick(*this);
        coins -= price;
        p.setInt(keys::coins, coins);
        setLabel(*obj().child(0), "");
        price = 0;
    });
}

REGISTER_COMPONENT(buyclothesnow) {
    using C = buyclothesnow;
    REGISTER_FIELD(parttype);
    REGISTER_FIELD(partnumber);
    REGISTER_FIELD(helmettype);
    REGISTER_FIELD(price);
    REGISTER_FIELD(ostettu);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(osavaihettu);
    c.method("ostaosanyt", &C::ostaosanyt);
}

}  // namespace game
