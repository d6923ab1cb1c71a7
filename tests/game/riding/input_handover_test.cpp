// The rider's input reaches the moped as one value: the ride camera's router composes it from
// the controls and hands it over once a frame (and at once with a button press); the moped's
// steps steer, lean and throttle by that value alone, not by the camera's own fields.
#include <cmath>

#include "controls_fixture.h"
#include "ride_harness.h"

namespace {

struct RouterHandover : ControlsFixture {};

TEST_F(RouterHandover, SticksReachTheMopedWholeAndStayWhenTheRouterStops) {
    build();  // the moped's own steps are off: only the router writes its input
    input.touchDown(1, at(400, 0.5f, -0.4f)).touchDown(0, at(-400, 0, -0.8f));
    e.runFrames(2);
    EXPECT_NEAR(bike->input.kallistusarvo, 0.5f, 1e-5f) << "steering";
    EXPECT_NEAR(bike->input.kallistusarvo2, -0.4f, 1e-5f) << "lean";
    EXPECT_NEAR(bike->input.accelFwd, 0.8f, 1e-5f) << "throttle";

    // A button between frames is in the moped's input at once, with the axes as they were.
    cam->BikeHandBrake(1);
    EXPECT_TRUE(bike->input.brake2);
    EXPECT_NEAR(bike->input.kallistusarvo, 0.5f, 1e-5f);

    // A router that stops riding (the crash view) hands nothing more: the last input stays.
    cam->ready = 0;
    input.now().touchUp(0, {0, 0}).touchUp(1, {0, 0});
    e.runFrames(2);
    EXPECT_NEAR(bike->input.kallistusarvo, 0.5f, 1e-5f);
    EXPECT_NEAR(bike->input.accelFwd, 0.8f, 1e-5f);
    EXPECT_TRUE(bike->input.brake2);
}

class MopedInput : public ride_test::RideHarness {
  protected:
    float heading() { return findMoped()->eulerAngles().y; }
};

TEST_F(MopedInput, TheMopedSteersByTheInputItWasHandedAlone) {
    game::BikeControl& b = ride();
    auto* cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    cam->ready = 0;  // nothing routes: the test hands the moped its input itself
    // Below the throttle of the wheelie and burnout intents, so the moped rides on both wheels.
    drive(2.0, [](game::BikeControl& m) {
        m.input.accelFwd = 0.6f;
        m.input.accelBack = 0;
    });
    ASSERT_GT(b.speed, 10);

    // The camera's steering field alone steers nothing any more.
    float before = heading();
    drive(0.5, [cam](game::BikeControl&) { cam->gyropower = 1; });
    EXPECT_NEAR(std::remainder(heading() - before, 360.0f), 0, 2);

    before = heading();
    drive(0.5, [](game::BikeControl& m) { m.input.kallistusarvo = 1; });
    EXPECT_GT(std::remainder(heading() - before, 360.0f), 5) << "full right on the input turns";
}

}  // namespace
