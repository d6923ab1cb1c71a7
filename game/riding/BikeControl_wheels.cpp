// The two wheel passes of the physics step around the engine revolutions, as the order of the
// parts' wheel steps: the collider swap, brakes, springs and grip, wheel visuals, then the
// ground contact (effects, burnout, axle and ground record); after the revolutions the motor
// torque and the steering angle.
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeControl::wheelPass1(WheelComponent& w) {
    const size_t index = static_cast<size_t>(&w - wheels.data());
    chassis.colliders(*this, w);
    drive.brakesAndGrip(*this, w);
    effects.wheelSpin(*this, w, index);
    engine::WheelHit hit;
    const bool hasHit = w.collider->getGroundHit(hit);
    wheelGround(w, hasHit && (w.drive || Wheelie == 0), hit);
}

void BikeControl::wheelGround(WheelComponent& w, bool touching, const engine::WheelHit& hit) {
    const size_t index = static_cast<size_t>(&w - wheels.data());
    if (!touching) {
        effects.wheelUp(index);
        chassis.wheelInAir(*this, w);
        return;
    }
    const std::string groundTag =
        hit.collider && hit.collider->gameObject() ? hit.collider->gameObject()->tag() : "";
    if (effects.wheelEffect(*this, w, index)) {
        if (suttaa == 1) {
            shift = false;
            stunts.burnoutWheelDistance(*this);
            if (w.drive) effects.skidParticles(true);
            drive.burnoutSlip(input.accelFwd);
        }
        effects.groundSkid(*this, w, index, hit, groundTag);
    }
    chassis.wheelOnGround(*this, w, hit, groundTag == "Grass");
}

void BikeControl::wheelPass2(WheelComponent& w, float torque) {
    drive.wheelTorque(*this, w, torque);
    balance.wheelSteer(*this, w);
}

}  // namespace game
