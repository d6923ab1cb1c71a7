#pragma once
// The chassis as the physics step carries and shows it: the rider's pose on the seat, the rigid
// body's centre of mass, and in each wheel pass the collider swap of a crash, the axle's travel
// and the ground record (`grounded` and `isongrass`, kept on the moped for the other parts to
// read and written only here).
#include "engine/math/vec.h"
#include "engine/physics/physics_types.h"
#include "game/riding/BikeRecords.h"

namespace game {

class BikeControl;

class BikeChassis {
  public:
    engine::Vec3 alkupaikka{};  // the rider's local position on the seat at the start
    engine::Vec3 alkusuunta{};  // the rider's local Euler angles on the seat at the start

    // The start-up records the rider's seat pose; a reset puts the rider back on it.
    void seatRider(const engine::GameObject& rider);
    void putRiderBack(BikeControl& b) const;

    // Physics step: the rider leans with the steering and lean and sits back with the
    // wheelie; once crashed, the body transforms ease toward lying on the side.
    void riderPose(BikeControl& b);
    // Physics step: the rigid body's centre of mass (thrown far off once crashed, so the body
    // tumbles free).
    void centreOfMass(BikeControl& b);

    // Wheel pass: a crashed moped rolls on its wheel models instead of its wheel colliders.
    void colliders(BikeControl& b, WheelComponent& w);
    // Wheel pass, a wheel in the air: its axle hangs at full travel, and with no wheel down
    // the body is pushed toward the ground.
    void wheelInAir(BikeControl& b, WheelComponent& w);
    // Wheel pass, a wheel on the ground at `hit`: its axle follows the ground within its
    // travel, and the ground it stands on is recorded.
    void wheelOnGround(BikeControl& b, WheelComponent& w, const engine::WheelHit& hit,
                       bool grass);
};

}  // namespace game
