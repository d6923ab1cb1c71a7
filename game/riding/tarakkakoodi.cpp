/*
 * Turns the rack into a loose physics body at its first street contact, after playing the tail
 * sound and clearing the moped's brake-light flag.
 */
#include "game/riding/tarakkakoodi.h"

#include "engine/assets/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeControl.h"

namespace game {

void tarakkakoodi::start() {
    sound1 = find(names::sound1);
    // Taken while still attached: once the rack has no parent, its root is itself.
    mopo = obj().root();
}

void tarakkakoodi::onTriggerEnter(engine::Collider& other) {
    if (other.obj().tag() != "Street") return;
    ++howmanytime;
    if (sound1)
        if (auto* s = sound1->getComponent<game::sound1>()) s->soitatail();
    if (auto* bike = mopo ? mopo->getComponent<BikeControl>() : nullptr) bike->effects.onkojarruvalo = 0;
    if (!getComponent<engine::Rigidbody>()) obj().addComponent<engine::Rigidbody>();
    obj().setParent(nullptr, true);
    // Made solid so that the loose rack rests on the street.
    if (auto* box = getComponent<engine::BoxCollider>()) box->setTrigger(false);
    // Removes only this component; the rack stays in the scene and later contacts no longer reach
    // this code.
    destroy(this);
}

REGISTER_COMPONENT(tarakkakoodi) {
    c.field("sound1", &tarakkakoodi::sound1);
    c.field("mopo", &tarakkakoodi::mopo);
    c.field("howmanytime", &tarakkakoodi::howmanytime);
}

}  // namespace game
