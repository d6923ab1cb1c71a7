/*
 * Turns the rear wheel's ground contact during a burnout into linked skid sections. start()
 * settles the references and keeps a renderer that was already assigned. fixedUpdate() passes the
 * previous section's number with each new one so the renderer can join them; leaving the ground or
 * ending the burnout breaks that chain.
 */
#include "game/riding/WheelSkidmarks.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/riding/BikeControl.h"
#include "game/riding/Skidmarks.h"

namespace game {

void WheelSkidmarks::start() {
    engine::GameObject* root = &obj();
    while (root->parent()) root = root->parent();
    // fixedUpdate() looks for the controller on this topmost object, so a wheel whose root has
    // none lays no marks.
    skidCaller = root;
    wheel_col = getComponent<engine::WheelCollider>();
    if (!skidmarks) {
        if (auto o = find(names::skidmarks)) skidmarks = o->getComponent<Skidmarks>();
        if (!skidmarks) skidmarks = scene().findComponent<Skidmarks>();
    }
    if (!skidmarks) engine::log("No skidmarks object found. Skidmarks will not be drawn");
    mopo = prefs().getInt(keys::mopo);
}

void WheelSkidmarks::fixedUpdate() {
    if (!skidmarks || !wheel_col || !skidCaller) return;
    auto* bike = skidCaller->getComponent<BikeControl>();
    if (!bike) return;
    engine::WheelHit hit;
    // Only the rear wheel's burnout marks the road; a wheel in the air ends its trail.
    if (obj().name() == names::wheelBackWheelCollider && bike->suttaa == 1 &&
        wheel_col->getGroundHit(hit)) {
        engine::Rigidbody* body = wheel_col->attachedRigidbody();
        const engine::Vec3 v = body ? body->velocity() : engine::Vec3{};
        // The mark goes two physics steps of travel ahead of the contact: 0.4 m at 10 m/s with a
        // 0.02 s step. AddSkidMark() caps the intensity at 1, so a sideways slip of 2 or more
        // draws at full strength.
        lastSkidmark =
            skidmarks->AddSkidMark(hit.point + v * (2 * time().fixedDeltaTime), hit.normal,
                                   std::abs(hit.sidewaysSlip) * 0.5f, lastSkidmark);
    } else {
        lastSkidmark = -1;
    }
}

REGISTER_COMPONENT(WheelSkidmarks) {
    using W = WheelSkidmarks;
    c.field("skidCaller", &W::skidCaller);
    c.field("skidmarks", &W::skidmarks);
    c.field("wheel_col", &W::wheel_col);
    c.field("lastSkidmark", &W::lastSkidmark);
    c.field("startSlipValue", &W::startSlipValue);
    c.field("mopo", &W::mopo);
}

}  // namespace game
