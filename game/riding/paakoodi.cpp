/*
 * Reports a crash to BikeControl when the rider's head enters a collider with one of three tags.
 * start removes the object in the garage and otherwise sends the message for aktivoipaa, which
 * enables the box after the wait.
 */
#include "game/riding/paakoodi.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/riding/BikeControl.h"

namespace game {

void paakoodi::start() {
    if (scene().buildIndex() == scenes::garage) {
        destroy(gameObject());
        return;
    }
    obj().sendMessage(messages::aktivoipaa);
}

engine::Sequence paakoodi::aktivoipaa() {
    co_await engine::waitSeconds(3);
    // The box is only switched on here, so the wait counts only if it starts out disabled.
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

void paakoodi::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.obj().tag();
    engine::log("paaosuu", tag);
    // Contacts with other tags are logged and otherwise ignored.
    if (tag != "Street" && tag != "Grass" && tag != "este") return;
    if (auto* bike = mopo ? mopo->getComponent<BikeControl>() : nullptr) bike->kaatuunyttimer();
}

REGISTER_COMPONENT(paakoodi) {
    c.field("mopo", &paakoodi::mopo);
    c.method("aktivoipaa", &paakoodi::aktivoipaa);
}

}  // namespace game
