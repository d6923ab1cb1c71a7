/*
 * Grants the reward of one daily-bonus button and then moves the window out of view. bonusnumero
 * picks the reward: 5, 8, 11 and 14 store an unlock flag, and other numbers add bonuscoins to the
 * stored coins.
 */
#include "game/modes/daily/bonusbutton.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Animation.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/menus/leveliin.h"

namespace game {

void bonusbutton::unlockMap(const char* key, const char* button) const {
    prefs().setInt(key, 1);
    // The map screen's button may be missing: the unlock stands all the same.
    engine::GameObject* b = find(button).get();
    auto* map = b ? b->getComponent<leveliin>() : nullptr;
    if (!map) return;
    // Brings a button already in the scene into line with the flag just stored.
    map->unlocked = 1;
    b->child(2)->setActive(false);
}

void bonusbutton::painamua() {
    switch (bonusnumero) {
        case 5:
            unlockMap("unlockedmaa6", "leveliin6");
            break;
        case 8:
            prefs().setInt("unlocked19", 1);
            break;
        case 11:
            unlockMap("unlockedmaa8", "leveliin8");
            break;
        case 14:
            prefs().setInt("unlocked20", 1);
            break;
        default: {
            // The total is read from the prefs at the press, not from the coins field: 2500 stored
            // and a bonus of 10000 give 12500. It is stored before the text and the sound are
            // looked up, so a missing one does not cost the coins.
            coins = prefs().getInt(keys::coins) + bonuscoins;
            prefs().setInt(keys::coins, coins);
            engine::GameObject& text = engine::need(find("coins").get(), "no coins text");
            setLabel(text, std::to_string(coins));
            if (auto* a = text.getComponent<engine::Animation>()) a->play();
            engine::need(find(names::sound1).get(), "no sound1").sendMessage(messages::soitacoinii);
        }
    }
    // The window is moved aside, not destroyed, because dayChange finds it by name and sets it
    // back to 0.
    engine::need(find("dailybonuswindow").get(), "no dailybonuswindow")
        .setLocalPosition({9990, 0, 0});
}

REGISTER_COMPONENT(bonusbutton) {
    REGISTER_FIELD(bonusnumero);
    REGISTER_FIELD(bonuscoins);
    REGISTER_FIELD(coins);
    c.method("painamua", &bonusbutton::painamua);
}

}  // namespace game
