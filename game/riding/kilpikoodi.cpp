/*
 * Handles the street contact of both plates, with onkorikkinainen telling them apart. The intact
 * plate reports the scrape to BikeControl, spawns kilpi2 in its place and destroys itself. The
 * broken plate waits for valmistautuu to set onkovalmis, and a later contact then turns it into a
 * loose physics body.
 */
#include "game/riding/kilpikoodi.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/messages.h"
#include "game/riding/BikeControl.h"

namespace game {

void kilpikoodi::start() {
    if (onkorikkinainen == 1) obj().sendMessage(messages::valmistautuu);
}

engine::Sequence kilpikoodi::valmistautuu() {
    co_await engine::waitSeconds(5);
    onkovalmis = 1;
}

void kilpikoodi::onTriggerEnter(engine::Collider& other) {
    if (other.obj().tag() != "Street") return;
    // osuko lets the scrape count once, even if another contact arrives before the object is gone.
    if (onkorikkinainen == 0 && osuko == 0) {
        if (auto* bike = mopo ? mopo->getComponent<BikeControl>() : nullptr) bike->tailosuunyt();
        osuko = 1;
        if (auto* box = getComponent<engine::BoxCollider>()) destroy(box);
        if (kilpi2) {
            // Takes this plate's pose and parent, so the broken plate goes on riding with the
            // moped.
            engine::GameObject* broken = instantiate(kilpi2, obj().position(), obj().rotation());
            broken->setParent(obj().parent(), true);
        } else {
            engine::log("kilpikoodi: ", obj().name(), " has no broken plate");
        }
        destroy(gameObject());
        return;
    }
    if (onkorikkinainen == 1 && onkovalmis == 1) {
        // Contacts can repeat, so a body is added only when there is none yet.
        if (!getComponent<engine::Rigidbody>()) obj().addComponent<engine::Rigidbody>();
        obj().setParent(nullptr, true);
        // A trigger would fall through the street; as a solid box the plate can land on it.
        if (auto* box = getComponent<engine::BoxCollider>()) box->setTrigger(false);
    }
}

REGISTER_COMPONENT(kilpikoodi) {
    c.field("kilpi2", &kilpikoodi::kilpi2);
    c.field("mopo", &kilpikoodi::mopo);
    c.field("osuko", &kilpikoodi::osuko);
    c.field("onkorikkinainen", &kilpikoodi::onkorikkinainen);
    c.field("onkovalmis", &kilpikoodi::onkovalmis);
    c.method("valmistautuu", &kilpikoodi::valmistautuu);
}

}  // namespace game
