/*
 * Decorates a road tile at start, then watches its distance to the moped and destroys the tile
 * once the moped has been near and moved away again.
 */
#include "game/modes/traffic/roadDestruction.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/common/names.h"

namespace game {

namespace {
// The map whose road tiles show their decoration variants.
constexpr int kDecoratedMap = 15;
}  // namespace

void roadDestruction::start() {
    if (prefs().getInt(keys::maa) == kDecoratedMap) {
        obj().child(0)->setActive(true);
        // The upper end is exclusive: 1 to 3 show one extra child, while 0 and 4 show none.
        const int r = random().range(0, 5);
        if (r >= 1 && r <= 3) obj().child(r)->setActive(true);
    }
    obj().sendMessage(messages::findparts);
}

engine::Sequence roadDestruction::findparts() {
    co_await engine::waitSeconds(1);
    playerDriver = find(names::mopo);
    ready = 1;
}

void roadDestruction::update() {
    if (ready != 1) return;
    if (!playerDriver) {
        // The moped was replaced (a respawn): look again in a second.
        ready = 0;
        // ready stays 0 during the wait, so only one search runs at a time.
        obj().sendMessage(messages::findparts);
        return;
    }
    const float d = engine::distance(obj().position(), playerDriver->position());
    // A tile 500 ahead stays; once within 300 it is marked, and beyond 300 it goes.
    if (d <= static_cast<float>(destroyInMeters)) reached_ = true;
    if (reached_ && d > static_cast<float>(destroyInMeters)) destroy(gameObject());
}

REGISTER_COMPONENT(roadDestruction) {
    using R = roadDestruction;
    REGISTER_FIELD(destroyInMeters);
    REGISTER_FIELD(playerDriver);
    REGISTER_FIELD(ready);
    c.method("findparts", &R::findparts);
}

}  // namespace game
