// The ride as a new player meets it, on generated mopeds with the statistics the garage writes
// for them, on a long flat road: at full throttle the body stays level and both wheels stay on
// the road; at a steady throttle it rides level, the launch squats the tail a little and the
// brakes dive the nose a little, with both wheels down and the heading kept; the moped keeps its
// heading without steering; in physics mode 0 full throttle lifts the front of every moped at a
// pace the rider can catch and the throttle ends the rise; a stoppie comes when the rider leans
// forward on the brake, not from the brake alone; and a wheelie is not capped below the plate's
// scrape and the over-rotation crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/template.h"
#include "engine/physics/box_collider.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/wheel_collider.h"
#include "game/garage/rendertiedot.h"
#include "ride_harness.h"

namespace {

class RideFeel : public ride_test::RideHarness {
  protected:
    // The ride statistics the garage writes when moped `n` is shown with no part fitted.
    void garageStats(int n) {
        auto* r = e.templates().get("mopo" + std::to_string(n)).getComponent<game::rendertiedot>();
        ASSERT_NE(r, nullptr);
        setStats({r->speed, r->acc, r->wheelie, r->endomaara, 20});
    }
    // Moped n on a flat road of its own, without the track's ramps.
    game::BikeControl& rideMoped(int n) {
        garageStats(n);
        spawn(n, 1);
        for (const char* r : {"ramp0", "ramp1", "ramp2", "ramp3", "ramp4", "ramp5"})
            for (engine::GameObject* o : e.scene().findAll(r)) e.scene().destroy(o);
        engine::GameObject* flat = e.scene().create("longroad");
        flat->setTag("Street");
        flat->setPosition({0, -0.49f, 1500});
        flat->addComponent<engine::BoxCollider>()->setSize({40, 1, 3400});
        for (int i = 0; i < 120 && bike().ready != 1; ++i) e.frame();
        e.runSeconds(1.0);
        return bike();
    }
    float heading() { return findMoped()->eulerAngles().y; }
    float pitch() { return std::fabs(signedAngle(findMoped()->eulerAngles().x)); }
    float noseUp() { return -signedAngle(findMoped()->eulerAngles().x); }
    int wheelsOffTheRoad(const game::BikeControl& m) {
        int n = 0;
        for (const game::WheelComponent& w : m.wheels) n += !w.collider->isGrounded();
        return n;
    }
    // What the body did over a stretch of riding: its pitch either way and the frames in which
    // a wheel was off the road.
    struct Attitude {
        float mostNoseUp = -90, mostNoseDown = -90;
        int wheelOffFrames = 0;
    };
    void watch(Attitude& a) {
        a.mostNoseUp = std::max(a.mostNoseUp, noseUp());
        a.mostNoseDown = std::max(a.mostNoseDown, -noseUp());
        a.wheelOffFrames += wheelsOffTheRoad(bike());
    }
    void ride(Attitude& a, double seconds, float throttle, float brake) {
        drive(seconds, [&](game::BikeControl& m) {
            m.input.accelFwd = throttle;
            m.input.accelBack = brake;
            watch(a);
        });
    }
    // Away as a player goes: full throttle spins the rear wheel (a burnout) until it is rolled
    // off, and the moped rides on from there.
    void launch(Attitude& a) {
        ride(a, 1.5, 1, 0);
        ride(a, 0.6, 0, 0);
    }
    engine::ScriptedInput& keys() { return e.system<engine::Input>().scripted(); }
    static float signedAngle(float a) { return std::remainder(a, 360.0f); }
};

TEST_F(RideFeel, FullThrottleOnTheFlatKeepsTheBodyLevelAndTheWheelsDown) {
    // A slow, a middle and the fastest moped: half a minute flat out.
    for (int n : {0, 7, 12, 20, 31}) {
        SCOPED_TRACE(n);
        game::BikeControl& b = rideMoped(n);
        float top = 0, worstPitch = 0, cruisePitch = 0;
        int airborneFrames = 0;
        double t = 0;
        drive(30, [&](game::BikeControl& m) {
            m.input.accelFwd = 1;
            m.input.accelBack = 0;
            top = std::max(top, m.speed);
            worstPitch = std::max(worstPitch, pitch());
            if ((t += e.time().deltaTime) > 5) cruisePitch = std::max(cruisePitch, pitch());
            for (const game::WheelComponent& w : m.wheels)
                if (!w.collider->isGrounded()) ++airborneFrames;
        });
        EXPECT_GT(top, 0.75f * static_cast<float>(b.bikeSetting.LimitForwardSpeed) - 10);
        EXPECT_LT(worstPitch, 8) << "degrees: the body squats on the throttle, no more";
        EXPECT_LT(cruisePitch, 4) << "degrees at top speed";
        EXPECT_EQ(airborneFrames, 0) << "a wheel left the road";
    }
}

// The mopeds of the table over the range of the garage: the slowest, the benchmark's, middle ones
// and the fastest.
constexpr int kFamilies[] = {0, 7, 12, 20, 31};

TEST_F(RideFeel, AtSpeedTheMopedRidesLevelSquatsAtLaunchAndDivesUnderTheBrakes) {
    for (int n : kFamilies) {
        SCOPED_TRACE(n);
        game::BikeControl& b = rideMoped(n);
        Attitude away, cruise, braking;
        launch(away);
        ride(away, 3, 0.75f, 0);
        EXPECT_GT(away.mostNoseUp, 1) << "degrees: the tail squats as the moped pulls away";
        EXPECT_LT(away.mostNoseUp, 6) << "degrees";
        EXPECT_LT(away.mostNoseDown, 6) << "degrees";

        float top = 0;
        drive(17, [&](game::BikeControl& m) {
            m.input.accelFwd = 0.75f;
            m.input.accelBack = 0;
            watch(cruise);
            top = std::max(top, m.speed);
        });
        // Pushed up to ten under its top speed, driven by the wheel up to it, braked past it.
        const float limit = b.bikeSetting.LimitForwardSpeed;
        EXPECT_GT(top, limit - 10);
        EXPECT_LT(top, limit + 1);
        EXPECT_LT(cruise.mostNoseUp, 5) << "degrees at a steady speed";
        EXPECT_LT(cruise.mostNoseDown, 2) << "degrees at a steady speed";

        // A full brake to a stop: the nose dives a little, neither wheel lifts, no spin.
        const float before = heading();
        const float x0 = findMoped()->position().x;
        drive(10, [&](game::BikeControl& m) {
            m.input.accelFwd = 0;
            m.input.accelBack = -1;
            if (m.speed > 1) watch(braking);
        });
        EXPECT_GT(braking.mostNoseDown, 2) << "degrees: the nose dives under the brakes";
        EXPECT_LT(braking.mostNoseDown, 10) << "degrees";
        EXPECT_LT(braking.mostNoseUp, 4) << "degrees: the brakes lifted the front";
        EXPECT_LT(std::fabs(signedAngle(heading() - before)), 3);
        EXPECT_LT(std::fabs(findMoped()->position().x - x0), 0.5f);
        EXPECT_EQ(away.wheelOffFrames + cruise.wheelOffFrames + braking.wheelOffFrames, 0)
            << "a wheel left the road";
    }
}

TEST_F(RideFeel, WithoutSteeringTheMopedKeepsItsHeading) {
    struct Case {
        int moped;
        float throttle;
    };
    for (Case c : {Case{0, 0}, Case{0, 0.6f}, Case{12, 1}, Case{20, 0.6f}, Case{20, 1}}) {
        SCOPED_TRACE(c.moped);
        SCOPED_TRACE(c.throttle);
        rideMoped(c.moped);
        const float before = heading();
        const float x0 = findMoped()->position().x;
        throttle(20, c.throttle);
        EXPECT_LT(std::fabs(signedAngle(heading() - before)), 3);
        EXPECT_LT(std::fabs(findMoped()->position().x - x0), 2);
    }
}

TEST_F(RideFeel, ModeZeroWheelieRisesAtAPaceTheRiderCanCatch) {
    // Full throttle from a standstill spins the rear wheel (a burnout) for as long as it is
    // held; rolling off and back on above the burnout speed is what lifts the front.
    for (int n : {0, 3, 7, 12, 20, 31}) {
        SCOPED_TRACE(n);
        game::BikeControl& b = rideMoped(n);
        ASSERT_EQ(b.realistic, 0);
        keys().now().keyDown("w");
        e.runSeconds(2.5);
        keys().now().keyUp("w");
        e.runSeconds(0.6);
        ASSERT_EQ(b.suttaa, 0);
        ASSERT_GT(b.speed, b.suttausvauhtia);
        keys().now().keyDown("w");
        float steepest = 0, last = b.Wheelie;
        double started = -1, t = 0, window = 0;
        while (t < 8 && b.Wheelie < 40 && !b.crash) {
            e.frame();
            t += e.time().deltaTime;
            if (started < 0 && b.Wheelie > 10) started = t;
            if ((window += e.time().deltaTime) >= 0.25) {
                steepest = std::max(steepest, static_cast<float>((b.Wheelie - last) / window));
                last = b.Wheelie;
                window = 0;
            }
        }
        EXPECT_GT(started, 0) << "the front never came up";
        EXPECT_LT(started, 6) << "seconds to 10 degrees";
        EXPECT_LT(steepest, 45) << "degrees a second: too fast to catch";
        // Closing the throttle ends the rise and brings the front down.
        keys().now().keyUp("w");
        const float high = b.Wheelie;
        e.runSeconds(1.0);
        EXPECT_LT(b.Wheelie, high - 10);
    }
}

TEST_F(RideFeel, AStoppieComesWhenTheRiderLeansForwardOnTheBrakeNotFromTheBrakeAlone) {
    for (int n : kFamilies) {
        SCOPED_TRACE(n);
        game::BikeControl& b = rideMoped(n);
        for (bool leanForward : {false, true}) {
            SCOPED_TRACE(leanForward);
            Attitude away;
            launch(away);
            ride(away, 4, 0.75f, 0);
            ASSERT_GT(b.speed, 15);
            ASSERT_EQ(b.Endo, 0);
            if (leanForward) keys().now().keyDown("up");
            keys().now().keyDown("s");
            float highest = 0;
            Attitude a;
            for (double t = 0; t < 0.8; t += e.time().deltaTime) {
                e.frame();
                highest = std::max(highest, b.Endo);
                watch(a);
            }
            keys().now().keyUp("s");
            if (leanForward) keys().now().keyUp("up");
            if (leanForward) {
                EXPECT_GT(highest, 20) << "degrees of stoppie";
                EXPECT_FALSE(b.crash);
                // Let go and the rear comes back down.
                e.runSeconds(1.0);
                EXPECT_LT(b.Endo, 1);
            } else {
                EXPECT_EQ(highest, 0) << "the brake alone raised the rear";
            }
            // The stoppie is the body's show: the rigid body stays on both wheels.
            EXPECT_EQ(a.wheelOffFrames, 0);
            EXPECT_LT(a.mostNoseUp, 4) << "degrees";
            e.runSeconds(2.0);
        }
    }
}

TEST_F(RideFeel, AWheelieIsNotCappedBelowThePlateScrapeOrTheOverRotation) {
    // The frame step keeps the wheelie within the template's limit: one below 89 degrees
    // would make the plate's scrape and the over-rotation crash unreachable.
    for (int n : {0, 31}) {
        SCOPED_TRACE(n);
        game::BikeControl& b = rideMoped(n);
        EXPECT_GT(b.bikeSetting.maxWheelie, 110);
        b.crashes.kuolematon = 1;  // the crash itself is the crash tests'
        b.Wheelie = 100;
        throttle(0.05);
        EXPECT_GT(b.Wheelie, 89);
    }
}

}  // namespace
