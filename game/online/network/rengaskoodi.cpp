/*
 * Turns a wheel on mopeds owned elsewhere: start launches a delayed check, which either removes
 * the component or sets ready, the flag that update polls.
 */
#include "game/online/network/rengaskoodi.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/online/network/netride.h"

namespace game {

void rengaskoodi::start() {
    if (scene().buildIndex() != 3) {
        destroy(this);
        return;
    }
    startSequence(etimopo(), "etimopo");
}

void rengaskoodi::update() {
    if (ready == 1) obj().setLocalRotation(obj().localRotation() * engine::Quat::euler(1, 0, 0));
}

engine::Sequence rengaskoodi::etimopo() {
    co_await engine::waitSeconds(3);
    // Ownership is asked of the topmost parent, since the wheel is only a part of the moped.
    engine::GameObject* root = &obj();
    while (root->parent()) root = root->parent();
    mymopo = root;
    if (netride::ownedLocally(*root)) {
        destroy(this);
        // Ending here leaves ready at 0, so the player's own wheel is never turned by this
        // component.
        co_return;
    }
    myRigidbody = root->getComponent<engine::Rigidbody>();
    ready = 1;
}

REGISTER_COMPONENT(rengaskoodi) {
    REGISTER_FIELD(mymopo);
    REGISTER_FIELD(myRigidbody);
    REGISTER_FIELD(ready);
    c.method("etimopo", &rengaskoodi::etimopo);
}

}  // namespace game
