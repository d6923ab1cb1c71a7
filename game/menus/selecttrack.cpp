/*
 * Sells and selects tracks through the prefs: the coins, the chosen track number and an unlock key
 * per track. start turns a bought track's button into a select button, and click relies on the
 * unlocked flag read there to choose between selecting and buying.
 */
#include "game/menus/selecttrack.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/maps.h"
#include "game/common/names.h"

namespace game {

namespace {
constexpr const char* kUnlockedMaa = "unlockedmaa";
}

void selecttrack::start() {
    // The free track has no unlock key to look up.
    if (maanumero <= 0) return;
    const std::string key = keys::numbered(kUnlockedMaa, maanumero);
    if (!prefs().hasKey(key)) return;
    unlocked = prefs().getInt(key);
    if (unlocked != 1) return;
    setLabel(*obj().child(0), "Select");
    // Moved far away, not destroyed, so child 2 keeps its index for the next line.
    obj().child(1)->setLocalPosition({9999, 9999, 9999});
    setLabel(*obj().child(2), "");
}

void selecttrack::click() {
    coinsis = prefs().getInt(keys::coins);
    if (maanumero == 0 || unlocked == 1) {
        prefs().setInt(keys::maa, maanumero);
        time().timeScale = 1;
        // The garage's rider stands on the stand; anywhere else the choice is only stored.
        engine::GameObject* rider = find(names::player).get();
        if (rider && rider->parent()) engine().loadScene(scenes::garage);
        return;
    }
    // Not enough coins: nothing at all happens.
    if (coinsis < prize) return;
    // A balance equal to the prize is enough: 10000 coins at prize 10000 leave 0.
    coinsis -= prize;
    prefs().setInt(keys::coins, coinsis);
    prefs().setInt(keys::maa, maanumero);
    prefs().setInt(keys::numbered(kUnlockedMaa, maanumero), 1);
    time().timeScale = 1;
    engine().loadScene(scenes::garage);
}

REGISTER_COMPONENT(selecttrack) {
    using S = selecttrack;
    REGISTER_FIELD(maanumero);
    REGISTER_FIELD(prize);
    REGISTER_FIELD(unlocked);
    REGISTER_FIELD(coinsis);
    c.method("click", &S::click);
}

}  // namespace game
