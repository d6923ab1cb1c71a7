/*
 * Previews and takes rider outfits. Picking a thumbnail only changes the selection and the picture
 * on the rider; buynow() is what saves it, going through the wallet if the outfit was not unlocked
 * before, and then moves the rider menu out of view. At start the saved outfit is put back on the
 * rider.
 */
#include "game/garage/buyoutfit.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"

namespace game {

using namespace clothes;

void buyoutfit::start() {
    engine::guard(this, "buyoutfit start", [&] {
        const engine::Prefs& p = prefs();
        // With nothing saved the rider keeps its present look and the selection keeps its preset
        // value.
        if (!p.hasKey(kOutfit)) return;
        show(p.getInt(kOutfit));
        outfitselected = p.getInt(kOutfit);
    });
}

void buyoutfit::show(int outfit) {
    showOutfit(engine::need(playermesh.get(), "no rider to dress"), entry(kuvat, outfit, "outfit"));
}

void buyoutfit::selectoutfitt(int fitt) {
    engine::guard(this, "selectoutfitt", [&] {
        engine::need(getComponent<engine::Button>(), "the outfit button is no button")
            .interactable = true;
        outfitselected = fitt;
        show(fitt);
        setLabel(*obj().child(0), "Select");
        // With the price at 0, buynow() accepts the pick even from an empty wallet, since 0 >= 0.
        price = 0;
    });
}

void buyoutfit::lataa() {
    engine::guard(this, "lataa", [&] { show(outfitselected); });
}

void buyoutfit::take() {
    find(names::riderparent)->child(0)->setActive(false);
    find(kRidermenu)->setLocalPosition({9990, 9990, 0});
}

void buyoutfit::buynow() {
    engine::guard(this, "buynow", [&] {
        engine::Prefs& p = prefs();
        coins = p.getInt(keys::coins);
        // An outfit unlocked earlier is taken without touching the wallet.
        if (p.getInt(outfitUnlocked(outfitselected)) == 1) {
            p.setInt(kOutfit, outfitselected);
            take();
        } else if (coins >= price) {
            coins -= price;
            p.setInt(keys::coins, coins);
            p.setInt(kOutfit, outfitselected);
            // Makes the next purchase of this outfit go through the free branch above.
            p.setInt(outfitUnlocked(outfitselected), 1);
            take();
            setLabel(*find(kCoinText), std::to_string(coins));
        }
    });
}

REGISTER_COMPONENT(buyoutfit) {
    using C = buyoutfit;
    REGISTER_FIELD(outfitselected);
    REGISTER_FIELD(price);
    REGISTER_FIELD(playermesh);
    REGISTER_FIELD(kuvat);
    REGISTER_FIELD(coins);
    c.method("selectoutfitt", &C::selectoutfitt);
    c.method("buynow", &C::buynow);
    c.method("lataa", &C::lataa);
}

}  // namespace game
