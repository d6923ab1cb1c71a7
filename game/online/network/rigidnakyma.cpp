/*
 * Packs a body's linear and angular velocity into six floats on the sending side and unpacks them
 * on the receiving side, where the linear part also stays readable through velocity().
 */
#include "game/online/network/rigidnakyma.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/online/network/netride.h"

namespace game {

void rigidnakyma::setup() {
    if (!netride::keepsNetworkViews(scene().buildIndex())) destroy(this);
}

std::vector<float> rigidnakyma::write() const {
    auto* body = getComponent<engine::Rigidbody>();
    // Without a body the record still has six values, so read accepts it.
    if (!body) return {0, 0, 0, 0, 0, 0};
    engine::Vec3 v = body->velocity(), w = body->angularVelocity();
    return {v.x, v.y, v.z, w.x, w.y, w.z};
}

void rigidnakyma::read(const std::vector<float>& v) {
    if (v.size() != 6) return;
    velocity_ = {v[0], v[1], v[2]};
    // A kinematic body is left alone, but velocity_ has already been stored.
    if (auto* body = getComponent<engine::Rigidbody>(); body && !body->isKinematic) {
        body->setVelocity(velocity_);
        body->setAngularVelocity({v[3], v[4], v[5]});
    }
}

REGISTER_COMPONENT(rigidnakyma) {}

}  // namespace game
