#pragma once
// The moped in the air: whether it flies, where each jump left the ground and landed (the
// longest is the player's jump record), the rider's attitude in the air (yaw with the steering,
// flips with the lean) and the wobble of the front end after a hard landing.
#include "engine/core/sequence.h"
#include "engine/math/vec.h"
#include "engine/physics/physics_types.h"

namespace game {

class BikeControl;

class BikeFlight {
  public:
    int onflyy = 0;              // 1 while in the air: no wheel touches and the ground is below
    int pyorii = 0;              // flip under way in the air: 1 leaning back, -1 forward, 0 none
    int oliilmassa = 0;          // 1 from take-off until half a second after the landing
    engine::Vec3 hypynalku{};    // where the jump under way left the ground
    engine::Vec3 hypynloppu{};   // where the last jump landed
    engine::RaycastHit hit{};    // the clearance ray's last hit below the moped
    int woblaa = 0;              // 1 while the front end wobbles
    // 1 once a wheel has touched the ground since the moped was released or reset: a jump
    // starts from the ground, not from the drop of a spawn.
    int olimaassa = 0;

    // Frame step: on the ground when a wheel touches (a landing measures the jump), in the air
    // when the ray below finds more than 0.2 of clearance.
    void groundAirTest(BikeControl& b);
    // Frame step in the air: the wheelie eases off, the lean flips, the body stands level.
    void airAttitude(BikeControl& b);
    // Half a second after a landing the jump is over.
    engine::Sequence landed();
    // The front end shakes from side to side for a little over a second.
    engine::Sequence wobble(BikeControl& b);
    // A reset ends a jump under way: its take-off point lies on the old track.
    void reset();
};

}  // namespace game
