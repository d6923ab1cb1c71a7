/*
 * Follows a jump from take-off to landing, then shapes the body in the air and shakes the front
 * end. The ground test stores the take-off point on its first airborne pass, measures the jump
 * when wheel 0 or 1 touches again, and sends a message from the moped's object. The flags onflyy,
 * oliilmassa and olimaassa carry that state between calls. The two sequences wait between steps,
 * so the moped they are handed must outlive them.
 */
#include "game/riding/BikeFlight.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/ridestart/bikespawn.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// A wheel that is not in the list, or has no collider yet, counts as off the ground.
bool wheelDown(const std::vector<WheelComponent>& wheels, size_t i) {
    return i < wheels.size() && wheels[i].collider && wheels[i].collider->isGrounded();
}

}  // namespace

void BikeFlight::groundAirTest(BikeControl& b) {
    if (wheelDown(b.wheels, 0) || wheelDown(b.wheels, 1)) {
        // Both flags are needed: onflyy drops at the first contact, so the landing is measured
        // once although oliilmassa stays 1 until landed() has waited.
        if (oliilmassa == 1 && onflyy == 1) {
            hypynloppu = b.obj().position();
            // Height counts too: 3 along and 4 down make a jump of 5.
            const float d = (hypynalku - hypynloppu).length();
            if (d > b.hyppyennatys) {
                b.hyppyennatys = d;
                b.prefs().setFloat(keys::hyppyennatys, d);
                // A record of 1 or less is saved but not announced.
                if (d > 1)
                    if (auto* s = b.bikespawn ? b.bikespawn->getComponent<game::bikespawn>() : nullptr)
                        s->spawnennatys();
            }
            engine::log("pituus:", d);
            b.obj().sendMessage(messages::kaviilmas);
        }
        pyorii = 0;
        onflyy = 0;
        olimaassa = 1;
        return;
    }
    // The ray looks past the moped's own colliders; only the world below counts as clearance.
    engine::QueryOptions q;
    q.exclude = b.myRigidbody.get();
    // The ray starts 0.2 below the moped's position, so with the 0.2 of clearance the world must
    // lie more than 0.4 under that position.
    const engine::Vec3 from = b.obj().position() - engine::Vec3{0, 0.2f, 0};
    if (engine::PhysicsWorld::of(b.scene()).raycast(from, {0, -1, 0}, hit,
                                                    std::numeric_limits<float>::infinity(), q) &&
        hit.distance > 0.2f && olimaassa == 1) {
        // Later airborne passes must not move the take-off point.
        if (onflyy == 0) hypynalku = b.obj().position();
        oliilmassa = 1;
        onflyy = 1;
    }
}

void BikeFlight::airAttitude(BikeControl& b) {
    b.balance.lowerWheelie(b, 0.1f);
    const bool bothUp = !wheelDown(b.wheels, 0) && !wheelDown(b.wheels, 1);
    if (bothUp && b.input.kallistusarvo2 < -0.1f)
        pyorii = 1;
    else if (bothUp && b.input.kallistusarvo2 > 0.1f)
        pyorii = -1;
    else
        pyorii = 0;
    // Yaw and roll of the body are read off the quaternion's components as if they were
    // degrees, which keeps them within a degree of zero in the air.
    engine::GameObject* main = b.bikeSetting.MainBody.get();
    engine::Quat body = main ? main->localRotation() : engine::Quat::identity();
    b.balance.airPose(engine::Quat::euler(-b.Wheelie, body.y, body.z));
    if (main) main->setLocalRotation(b.balance.deltaRotation1);
    if (engine::GameObject* main2 = b.bikeSetting.MainBody2.get())
        main2->setLocalRotation(engine::Quat::identity());
}

engine::Sequence BikeFlight::landed() {
    co_await engine::waitSeconds(0.5f);
    oliilmassa = 0;
}

engine::Sequence BikeFlight::wobble(BikeControl& b) {
    auto* s = b.bikespawn ? b.bikespawn->getComponent<game::bikespawn>() : nullptr;
    if (s) s->makewobling();
    b.shift = false;
    woblaa = 1;
    b.balance.dropWheelie(b);
    b.balance.forceSteer(-0.7f);
    // Speed and readiness are tested again after each wait, so a slowed or reset moped stops
    // shaking early.
    auto over = [&b] { return b.speed <= 20 || b.ready != 1; };
    if (over()) {
        woblaa = 0;
        co_return;
    }
    co_await engine::waitSeconds(0.08f);
    // At full length the waits add up to 16 x 0.08 = 1.28 seconds. Even k steers 0.5 and odd k
    // -0.5, so the last swing, k = 14, is answered by the closing -0.5.
    for (int k = 0; k < 15; ++k) {
        b.balance.forceSteer(k % 2 == 0 ? 0.5f : -0.5f);
        if (over()) {
            woblaa = 0;
            co_return;
        }
        co_await engine::waitSeconds(0.08f);
    }
    woblaa = 0;
    b.balance.forceSteer(-0.5f);
}

void BikeFlight::reset() {
    onflyy = 0;
    oliilmassa = 0;
    pyorii = 0;
    olimaassa = 0;
}

}  // namespace game
