// The ride as a new player meets it, on generated mopeds with the statistics the garage writes
// for them, on a long flat road: the moped keeps its heading without steering, and a wheelie is
// not capped below the plate's scrape and the over-rotation crash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/template.h"
#include "engine/physics/box_collider.h"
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
        flat->addComponent<engine::BoxCollider>()->size = {40, 1, 3400};
        for (int i = 0; i < 120 && bike().ready != 1; ++i) e.frame();
        e.runSeconds(1.0);
        return bike();
    }
    float heading() { return findMoped()->eulerAngles().y; }
    static float signedAngle(float a) { return std::remainder(a, 360.0f); }
};

TEST_F(RideFeel, WithoutSteeringTheMopedKeepsItsHeading) {
    struct Case {
        int moped;
        float throttle;
    };
    for (Case c : {Case{0, 0}, Case{0, 0.6f}}) {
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
