/*
 * Finds the sound player anew on each click, so callers needn't keep a reference or check for one.
 */
#include "game/menus/menu_click.h"

#include "engine/core/component.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"

namespace game {

void menuClick(const engine::Component& from) {
    if (auto s = from.find(names::sound1))
        if (auto* player = s->getComponent<sound1>()) player->soitabuttonpush();
}

}  // namespace game
