// The ride as a new player meets it, on generated mopeds with the statistics the garage writes
// for them, on a long flat road: at full throttle the body stays level and both wheels stay on
// the road, the moped keeps its heading without steering, in physics mode 0 full throttle lifts
// the front at a pace the rider can catch and the throttle ends the rise, and a wheelie is not
// capped below the plate's scrape and the over-rotation crash.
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
    engine::ScriptedInput& keys() { return e.system<engine::Input>().scripted(); }
    static float signedAngle(float a) { return std::remainder(a, 360.0f); }
};

TEST_F(RideFeel, FullThrottleOnTheFlatKeepsTheBodyLevelAndTheWheelsDown) {
    // A slow, a middle and the fastest moped: half a minute flat out.
    for (int n : {0, 12, 20, 31}) {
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
    for (int n : {3, 20}) {
        SCOPED_TRACE(n);
        game::BikeControl& b = rideMoped(n);
        ASSERT_EQ(b.realistic, 0);
        keys().now().keyDown("w");
        e.runSeconds(1.5);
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

TEST_F(RideFeel, AWheelieIsNotCappedBelowThePlateScrapeOrTheOverRotation) {
    // The frame step keeps the wheelie within the template's limit: one below 89 degrees
    // would make the plate's scrape and the over-rotation crash unreachable.
    for (int n : {0, 31}) {
        SCOPED_TRACE(n);
        game::BikeControl& b = rideMoped(n);
        EXPECT_GT(b.bikeSetting.maxWheelie, 110);
        b.kuolematon = 1;  // the crash itself is the crash tests'
        b.Wheelie = 100;
        throttle(0.05);
        EXPECT_GT(b.Wheelie, 89);
    }
}

}  // namespace
