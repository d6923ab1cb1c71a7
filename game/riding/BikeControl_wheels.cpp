// The two wheel passes of the physics step around the engine revolutions: brakes, springs,
// grip, wheel visuals and ground contact, then motor torque and the steering angle.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeControl::wheelPass1(WheelComponent& w) {
    engine::WheelCollider& wc = *w.collider;
    const size_t index = static_cast<size_t>(&w - wheels.data());
    const bool rear = w.drive;

    // 1. colliders: a crashed moped rolls on its wheel models
    wc.setEnabled(!crash);
    if (w.wheel)
        if (auto* model = w.wheel->getComponent<engine::Collider>()) model->setEnabled(crash);

    // 2. brakes, spring, grip and the torque source
    drive.brakesAndGrip(*this, w);

    // 3. wheel visuals
    effects.wheelSpin(*this, w, index);

    // 4. ground contact
    engine::WheelHit hit;
    const bool hasHit = wc.getGroundHit(hit);
    wheelGround(w, hasHit && (rear || Wheelie == 0), hit);
}

void BikeControl::wheelGround(WheelComponent& w, bool touching, const engine::WheelHit& hit) {
    engine::WheelCollider& wc = *w.collider;
    const size_t index = static_cast<size_t>(&w - wheels.data());
    const bool rear = w.drive;
    engine::Rigidbody* rb = myRigidbody.get();

    if (!touching) {
        grounded = false;
        effects.wheelUp(index);
        if (w.axle) {
            engine::Vec3 p = w.axle->localPosition();
            w.axle->setLocalPosition({p.x, w.startPos.y - bikeWheels.setting.Distance, p.z});
        }
        bool anyDown = false;
        for (const WheelComponent& o : wheels) anyDown |= o.collider && o.collider->isGrounded();
        if (!anyDown && rb) rb->addForce({0, -10000, 0});
        return;
    }

    const std::string groundTag =
        hit.collider && hit.collider->gameObject() ? hit.collider->gameObject()->tag() : "";
    if (effects.wheelEffect(*this, w, index)) {
        if (suttaa == 1) {
            shift = false;
            stunts.burnoutWheelDistance(*this);
            if (rear) effects.skidParticles(true);
            drive.burnoutSlip(input.accelFwd);
        }
        effects.groundSkid(*this, w, index, hit, groundTag);
    }

    if (w.axle && w.wheel) {
        engine::Vec3 p = w.axle->localPosition();
        const float lift = engine::dot(w.wheel->position() - hit.point, obj().up()) - wc.radius;
        const float d = bikeWheels.setting.Distance;
        const float y = engine::mathf::clamp(p.y - lift, w.startPos.y - d, w.startPos.y + d);
        w.axle->setLocalPosition({p.x, y, p.z});
    }
    if (crash && rb) rb->angularDrag = 0.1f;
    grounded = true;
    isongrass = groundTag == "Grass" ? 1 : 0;
}

void BikeControl::wheelPass2(WheelComponent& w, float torque) {
    drive.wheelTorque(*this, w, torque);
    balance.wheelSteer(*this, w);
}

}  // namespace game
