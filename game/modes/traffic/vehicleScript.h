#pragma once
// A traffic car of the endless road: a wheel-collider car that follows the waypoints of the lane
// the road generator gave it, eases off the motor the harder it steers, loses power when bumped
// by another car from one side, waits with its brakes on where its lane ends, and removes itself
// once the moped has left it far behind or its target or the moped is gone.
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/physics/wheel_collider.h"
#include "game/common/record_codec.h"

namespace game {

// One axle: its two wheel colliders, whether it is driven (and braked) and whether it steers.
struct AxleInfo {
    engine::Ref<engine::WheelCollider> leftWheel;
    engine::Ref<engine::WheelCollider> rightWheel;
    bool motor = false;
    bool steering = false;
    static constexpr auto fields() {
        return std::make_tuple(member("leftWheel", &AxleInfo::leftWheel),
                               member("rightWheel", &AxleInfo::rightWheel),
                               member("motor", &AxleInfo::motor),
                               member("steering", &AxleInfo::steering));
    }
};

class vehicleScript : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> targetsWPList;
    engine::Ref<engine::GameObject> mostClosestGO;
    float mostClosestDist = 150;
    std::string nameWP_GO;
    int mylane = 0;
    int mylane2 = 0;
    int motorPower = 0;
    int standardMotorPower = 500;
    int brakePower = 0;
    int standardBrakePower = 1000;
    engine::Ref<engine::GameObject> playerDriver;
    std::vector<AxleInfo> axleInfos;
    float maxSteeringAngle = 0;
    engine::Ref<engine::GameObject> targetWP;
    float steering = 0;
    engine::Vec3 dir{};
    float angle = 0;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;

    void ScanForNextWP();
    void ApplyLocalPositionToVisuals(engine::WheelCollider& collider);

    // The motor torque left at a steering angle: |5 x floor(angle)| comes off, never below 0.
    static int powerAtSteering(int standardPower, float steeringAngle);

  private:
    void collectLane();
    // The heading of a point in the car's own axes, degrees, positive to the right.
    float headingTo(engine::Vec3 point);
    // Out of road: the motor off and the brakes on until a waypoint shows ahead.
    void waitAtLaneEnd();
    // Waiting at its lane's end, the car's last look would find nothing again: the lane's
    // newest waypoint is the one it saw, and it has moved and turned too little for any
    // waypoint it saw to come within reach ahead. It looks again at least once a second.
    bool nothingNewAhead();
    // The car was spawned far ahead of the moped: it goes only once the moped has been near.
    bool reached_ = false;
    // The full torque the car had before its lane ran out; it drives on with it when the road
    // has grown ahead.
    int powerBeforeStop_ = -1;
    // Of the last look that found nothing: where the car stood and faced, how far it may move
    // before a waypoint it saw could count, the lane's newest waypoint then, and the steps since.
    engine::Vec3 lookedFrom_{}, lookedFacing_{};
    float lookSlack_ = 0;
    engine::Ref<engine::GameObject> newestSeen_;
    int stepsSinceLook_ = 0;
};

}  // namespace game
