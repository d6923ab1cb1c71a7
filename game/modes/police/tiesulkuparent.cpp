#include "game/modes/police/tiesulkuparent.h"

#include "engine/assets/fields.h"
#include "engine/nav/NavObstacle.h"
#include "game/common/names.h"

namespace game {

void tiesulkuparent::lookForMoped() {
    mopo = find(names::mopo);
    ettiinyt = mopo ? 1 : 0;
}

void tiesulkuparent::start() { lookForMoped(); }

void tiesulkuparent::update() {
    // The moped comes a moment after the load (and again after a respawn): looked for each
    // frame until found, or the block would never close.
    if (!mopo) lookForMoped();
    if (ettiinyt != 1 || !mopo) return;
    if (!(engine::distance(obj().position(), mopo->position()) > kCloseBeyond)) return;
    for (int k = 0; k < 2; ++k)
        if (engine::GameObject* c = obj().child(k)) c->setActive(true);
    if (auto* block = getComponent<engine::NavObstacle>()) block->setEnabled(true);
    destroy(this);
}

REGISTER_COMPONENT(tiesulkuparent) {
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(ettiinyt);
}

}  // namespace game
