/*
 * When the stored moped is kWideMoped, gives the object's first child the registered scale and
 * local position at start; for other mopeds it changes nothing.
 */
#include "game/garage/takavanneparent.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"

namespace game {

void takavanneparent::start() {
    if (prefs().getInt(keys::mopo) != kWideMoped) return;
    engine::GameObject* rim = obj().child(0);
    rim->setLocalScale(leveys);
    rim->setLocalPosition(kohta);
}

REGISTER_COMPONENT(takavanneparent) {
    REGISTER_FIELD(leveys);
    REGISTER_FIELD(kohta);
}

}  // namespace game
