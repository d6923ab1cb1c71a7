/*
 * Carries an object's pose across the network as seven floats and smooths it on the receiving
 * side. Records only set a target through read; update does the moving, frame by frame, and leaves
 * the owner's object to its own physics. Each smoothed pose is also reported under the owner's
 * nickname.
 */
#include "game/online/network/siirtonakyma.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/online/network/netride.h"
#include "game/online/network/verkkonakyma.h"
#include "services/rooms/client/Rooms.h"

namespace game {

void siirtonakyma::setup() {
    if (!netride::keepsNetworkViews(scene().buildIndex())) {
        destroy(this);
        return;
    }
    // A copy is moved by the records, not by its own physics.
    if (!netride::ownedLocally(obj()))
        if (auto* body = getComponent<engine::Rigidbody>()) body->isKinematic = true;
}

std::vector<float> siirtonakyma::write() const {
    engine::Vec3 p = obj().position();
    engine::Quat q = obj().rotation();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
}

void siirtonakyma::read(const std::vector<float>& v) {
    if (v.size() != 7) return;
    target_ = {v[0], v[1], v[2]};
    // Normalized because the four floats come from outside and slerp expects a unit rotation.
    targetRot_ = engine::Quat{v[3], v[4], v[5], v[6]}.normalized();
    if (!hasTarget_) {  // the first record places the copy at once
        obj().setPosition(target_);
        obj().setRotation(targetRot_);
    }
    hasTarget_ = true;
}

void siirtonakyma::update() {
    auto* view = getComponent<verkkonakyma>();
    if (!hasTarget_ || !view || view->isMine) return;
    float interval = 1.0f / static_cast<float>(netride::rooms(*this).sendRate());
    // The share of the remaining way covered this frame. At 10 records a second and a 0.02 s frame
    // it is 0.2, a fifth of what is left; a frame longer than the interval is capped at 1 and
    // lands on the target.
    float t = std::min(1.0f, time().unscaledDeltaTime / interval);
    obj().setPosition(engine::lerp(obj().position(), target_, t));
    obj().setRotation(engine::slerp(obj().rotation(), targetRot_, t));
    if (auto* owner = netride::rooms(*this).player(view->ownerActor)) {
        engine::Vec3 p = obj().position();
        engine::Quat q = obj().rotation();
        float at[3] = {p.x, p.y, p.z}, turned[4] = {q.x, q.y, q.z, q.w};
        netride::remoteSeen(owner->nickname, at, turned);
    }
}

REGISTER_COMPONENT(siirtonakyma) {}

}  // namespace game
