#include "game/modes/traffic/vehicleScript.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_types.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/modes/traffic/road_names.h"

namespace game {

namespace {
constexpr float kSearchFrom = 150;
constexpr float kReachedWithin = 5;
constexpr float kNextBeyond = 6;
// A car waiting at its lane's end skips its look while it has turned less than this (the
// change of its forward direction) and moved less than its slack; a look at least this often.
constexpr float kWaitTurn = 0.01f;
constexpr int kLookAgainSteps = 50;
constexpr float kLookMargin = 0.01f;  // metres, for rounding in the distances and headings
// The map whose cars all pull harder.
constexpr int kStrongCarsMap = 13;
constexpr int kStrongCarsPower = 1000;
constexpr int kBumpLoss = 100;
}  // namespace

int vehicleScript::powerAtSteering(int standardPower, float steeringAngle) {
    const int64_t loss = std::abs(5 * int64_t{engine::mathf::floorToInt(steeringAngle)});
    return static_cast<int>(std::max<int64_t>(0, standardPower - loss));
}

void vehicleScript::collectLane() {
    targetsWPList.clear();
    if (!road::isLane(nameWP_GO)) return;
    for (engine::GameObject* wp : scene().findAll(nameWP_GO)) targetsWPList.emplace_back(wp);
}

float vehicleScript::headingTo(engine::Vec3 point) {
    dir = obj().inverseTransformDirection(point - obj().position());
    angle = std::atan2(dir.x, dir.z) * 57.29578f;
    return angle;
}

void vehicleScript::start() {
    motorPower = standardMotorPower;
    if (prefs().getInt(keys::maa) == kStrongCarsMap) {
        motorPower = kStrongCarsPower;
        standardMotorPower = kStrongCarsPower;
    }
    mostClosestDist = kSearchFrom;
    collectLane();
    const engine::Vec3 at = obj().position();
    for (const auto& wp : targetsWPList) {
        const float d = engine::distance(wp->position(), at);
        if (d < mostClosestDist) {
            mostClosestGO = wp;
            mostClosestDist = d;
        }
    }
    targetWP = mostClosestGO;
    playerDriver = find(names::mopo);
}

void vehicleScript::fixedUpdate() {
    for (AxleInfo& axle : axleInfos) {
        engine::WheelCollider& left = *axle.leftWheel;
        engine::WheelCollider& right = *axle.rightWheel;
        if (axle.steering) {
            left.steerAngle = steering;
            right.steerAngle = steering;
        }
        if (axle.motor) {
            left.motorTorque = static_cast<float>(motorPower);
            right.motorTorque = static_cast<float>(motorPower);
            left.brakeTorque = static_cast<float>(brakePower);
            right.brakeTorque = static_cast<float>(brakePower);
        }
        ApplyLocalPositionToVisuals(left);
        ApplyLocalPositionToVisuals(right);
    }
    // No target (none of the lane within reach at the start, or its tile is gone), or no moped.
    if (!targetWP || !playerDriver) {
        destroy(gameObject());
        return;
    }
    const engine::Vec3 target = targetWP->position();
    steering = std::clamp(headingTo(target), -maxSteeringAngle, maxSteeringAngle);
    // Waiting braked at the end of its lane, the car rolls past the waypoint it reached: held
    // straight rather than steered back at it, it stops on its lane instead of spinning off.
    if (powerBeforeStop_ >= 0) steering = 0;
    motorPower = powerAtSteering(standardMotorPower, steering);
    if (engine::distance(target, obj().position()) < kReachedWithin) {
        if (nothingNewAhead())
            waitAtLaneEnd();  // as the look would leave it
        else
            ScanForNextWP();
    }
    const float toMoped = engine::distance(playerDriver->position(), obj().position());
    if (toMoped <= road::removeBeyond) reached_ = true;
    if (reached_ && toMoped > road::removeBeyond) destroy(gameObject());
}

void vehicleScript::ScanForNextWP() {
    mostClosestDist = kSearchFrom;
    collectLane();
    mostClosestGO = nullptr;
    const engine::Vec3 at = obj().position();
    // How far (at most 1 m) the car may go, turning less than kWaitTurn, before a waypoint
    // that does not count now could: one out of the distance band by its gap to the band, one
    // behind by its depth behind the car less what the turn can swing it. Kept only when
    // nothing counts.
    float slack = 1;
    for (const auto& wp : targetsWPList) {
        const float d = engine::distance(wp->position(), at);
        if (!(d > kNextBeyond && d < mostClosestDist)) {
            slack = std::min(slack, d <= kNextBeyond ? kNextBeyond - d : d - kSearchFrom);
            continue;
        }
        const float a = headingTo(wp->position());
        if (a > -90 && a < 90) {
            mostClosestGO = wp;
            mostClosestDist = d;
        } else {
            slack = std::min(slack, -dir.z - kWaitTurn * (d + 1));
        }
    }
    if (mostClosestGO) {
        targetWP = mostClosestGO;
        if (powerBeforeStop_ >= 0) {
            // The road has grown ahead of a car that was waiting at its end: drive on.
            standardMotorPower = powerBeforeStop_;
            brakePower = 0;
            powerBeforeStop_ = -1;
        }
        return;
    }
    lookedFrom_ = at;
    lookedFacing_ = obj().forward();
    lookSlack_ = slack - kLookMargin;
    newestSeen_ = scene().find(nameWP_GO);
    stepsSinceLook_ = 0;
    waitAtLaneEnd();
}

void vehicleScript::waitAtLaneEnd() {
    mostClosestDist = kSearchFrom;
    mostClosestGO = nullptr;
    if (powerBeforeStop_ < 0) powerBeforeStop_ = standardMotorPower;
    standardMotorPower = 0;
    brakePower = standardBrakePower;
}

bool vehicleScript::nothingNewAhead() {
    if (powerBeforeStop_ < 0 || ++stepsSinceLook_ >= kLookAgainSteps) return false;
    if (!road::isLane(nameWP_GO) || scene().find(nameWP_GO).get() != newestSeen_.get())
        return false;
    return engine::distance(obj().forward(), lookedFacing_) < kWaitTurn &&
           engine::distance(obj().position(), lookedFrom_) < lookSlack_;
}

void vehicleScript::ApplyLocalPositionToVisuals(engine::WheelCollider& collider) {
    engine::GameObject& o = collider.obj();
    if (o.childCount() == 0) return;
    engine::Vec3 p;
    engine::Quat q;
    collider.getWorldPose(p, q);
    o.child(0)->setPositionAndRotation(p, q);
}

void vehicleScript::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject) return;
    engine::GameObject& other = *c.gameObject;
    engine::log("vehicleScript: ", obj().name(), " touched an object tagged ", other.tag());
    if (other.name() != road::car) return;
    const float oz = other.position().z;
    const float z = obj().position().z;
    const bool left = nameWP_GO == road::laneL1 || nameWP_GO == road::laneL2;
    const bool right = nameWP_GO == road::laneR1 || nameWP_GO == road::laneR2;
    if ((oz > z && left) || (oz < z && right)) {
        motorPower -= kBumpLoss;
        standardMotorPower -= kBumpLoss;
    }
}

REGISTER_COMPONENT(vehicleScript) {
    using V = vehicleScript;
    REGISTER_FIELD(targetsWPList);
    REGISTER_FIELD(mostClosestGO);
    REGISTER_FIELD(mostClosestDist);
    REGISTER_FIELD(nameWP_GO);
    REGISTER_FIELD(mylane);
    REGISTER_FIELD(mylane2);
    REGISTER_FIELD(motorPower);
    REGISTER_FIELD(standardMotorPower);
    REGISTER_FIELD(brakePower);
    REGISTER_FIELD(standardBrakePower);
    REGISTER_FIELD(playerDriver);
    REGISTER_FIELD(axleInfos);
    REGISTER_FIELD(maxSteeringAngle);
    REGISTER_FIELD(targetWP);
    REGISTER_FIELD(steering);
    REGISTER_FIELD(dir);
    REGISTER_FIELD(angle);
    c.method("ScanForNextWP", &V::ScanForNextWP);
}

}  // namespace game
