/*
 * Stores the chosen moped as the current one and has the garage controller put it on the stand.
 * The confirm panel and the bike menu are moved far off to hide them, and the first seven entries
 * of the bottom bar are switched on.
 */
#include "game/garage/selectglobalmopo.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"

namespace game {

void selectglobalmopo::click() {
    prefs().setInt(keys::mopo, mopo);
    // A missing play button is skipped, and the choice goes on.
    if (auto play = find(names::gotoplay))
        if (auto* b = play->getComponent<engine::Button>()) b->interactable = true;
    find(names::mopobuyconfirm)->setPosition({9990, 0, 0});
    find(names::bikemenu)->setLocalPosition({9990, 9990, 0});
    engine::need(find(names::renderplace)->getComponent<rendercamera>(), "no garage controller")
        .mopoa(mopo);
    find(names::mopobuyconfirm)->setLocalPosition({9990, 0, 0});
    engine::GameObject& bar = *find("alamenu");
    for (int i = 0; i <= 6; ++i) bar.child(i)->setActive(true);
}

REGISTER_COMPONENT(selectglobalmopo) {
    REGISTER_FIELD(unlocked);
    REGISTER_FIELD(mopo);
    c.method("click", &selectglobalmopo::click);
}

}  // namespace game
