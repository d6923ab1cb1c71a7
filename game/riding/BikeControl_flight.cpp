// Flight: the frame step decides whether the moped is in the air, measures each jump from the
// take-off point to the landing point and keeps the longest; in the air the body's attitude is
// the rider's (yaw with the steering, flips with the lean). The wobble shakes the front end.
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/ridestart/bikespawn.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

bool wheelDown(const std::vector<WheelComponent>& wheels, size_t i) {
    return i < wheels.size() && wheels[i].collider && wheels[i].collider->isGrounded();
}

}  // namespace

void BikeControl::groundAirTest() {
    if (wheelDown(wheels, 0) || wheelDown(wheels, 1)) {
        if (oliilmassa == 1 && onflyy == 1) {
            hypynloppu = obj().position();
            const float d = (hypynalku - hypynloppu).length();
            if (d > hyppyennatys) {
                hyppyennatys = d;
                prefs().setFloat(keys::hyppyennatys, d);
                if (d > 1)
                    if (auto* b = bikespawn ? bikespawn->getComponent<game::bikespawn>() : nullptr)
                        b->spawnennatys();
            }
            engine::log("pituus:", d);
            obj().sendMessage("kaviilmas");
        }
        pyorii = 0;
        onflyy = 0;
        olimaassa = 1;
        return;
    }
    // The ray looks past the moped's own colliders; only the world below counts as clearance.
    engine::QueryOptions q;
    q.exclude = myRigidbody.get();
    const engine::Vec3 from = obj().position() - engine::Vec3{0, 0.2f, 0};
    if (engine::PhysicsWorld::of(scene()).raycast(from, {0, -1, 0}, hit,
                                                  std::numeric_limits<float>::infinity(), q) &&
        hit.distance > 0.2f && olimaassa == 1) {
        if (onflyy == 0) hypynalku = obj().position();
        oliilmassa = 1;
        onflyy = 1;
    }
}

void BikeControl::airAttitude() {
    Wheelie = engine::mathf::moveToZero(Wheelie, 0.1f);
    const bool bothUp = !wheelDown(wheels, 0) && !wheelDown(wheels, 1);
    if (bothUp && input.kallistusarvo2 < -0.1f)
        pyorii = 1;
    else if (bothUp && input.kallistusarvo2 > 0.1f)
        pyorii = -1;
    else
        pyorii = 0;
    // Yaw and roll of the body are read off the quaternion's components as if they were
    // degrees, which keeps them within a degree of zero in the air.
    engine::Quat body =
        bikeSetting.MainBody ? bikeSetting.MainBody->localRotation() : engine::Quat::identity();
    deltaRotation1 = engine::Quat::euler(-Wheelie, body.y, body.z);
    deltaRotation2 = engine::Quat::identity();
    if (bikeSetting.MainBody) bikeSetting.MainBody->setLocalRotation(deltaRotation1);
    if (bikeSetting.MainBody2) bikeSetting.MainBody2->setLocalRotation(engine::Quat::identity());
}

engine::Sequence BikeControl::kaviilmas() {
    co_await engine::waitSeconds(0.5f);
    oliilmassa = 0;
}

engine::Sequence BikeControl::woblaanyt() {
    auto* b = bikespawn ? bikespawn->getComponent<game::bikespawn>() : nullptr;
    if (b) b->makewobling();
    shift = false;
    woblaa = 1;
    Wheelie = 0;
    steer = -0.7f;
    auto over = [this] { return speed <= 20 || ready != 1; };
    if (over()) {
        woblaa = 0;
        co_return;
    }
    co_await engine::waitSeconds(0.08f);
    for (int k = 0; k < 15; ++k) {
        steer = k % 2 == 0 ? 0.5f : -0.5f;
        if (over()) {
            woblaa = 0;
            co_return;
        }
        co_await engine::waitSeconds(0.08f);
    }
    woblaa = 0;
    steer = -0.5f;
}

}  // namespace game
