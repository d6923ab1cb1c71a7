// The main ride played with the keyboard alone, no game controller: the keys hold fingers on
// the on-screen controls, so throttle and steering, or gas and lean back, work together through
// the touch path, and a controller takes the keys back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "ride_harness.h"

namespace {

class KeyFingers : public ride_test::RideHarness {
  protected:
    engine::ScriptedInput& keys() { return e.system<engine::Input>().scripted(); }
    game::BikeCamera& camera() {
        return *e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    }
    // Holds the keys for `seconds`, the way a player does.
    void hold(std::initializer_list<const char*> held, double seconds) {
        for (const char* k : held) keys().now().keyDown(k);
        e.runSeconds(seconds);
    }
    void release(std::initializer_list<const char*> held) {
        for (const char* k : held) keys().now().keyUp(k);
        e.runFrames(3);
    }
    float heading() { return findMoped()->eulerAngles().y; }
};

TEST_F(KeyFingers, ThrottleWithSteeringTurnsTheMopedWhileItSpeedsUp) {
    game::BikeControl& b = ride();
    ASSERT_EQ(camera().joystick, 0) << "no controller connected";
    const float before = heading();
    hold({"w"}, 2.0);
    EXPECT_FLOAT_EQ(b.input.accelFwd, 1) << "the throttle stick pulled all the way";
    EXPECT_GT(b.speed, 15);
    hold({"d"}, 0.4);  // w still held: two fingers
    EXPECT_FLOAT_EQ(b.input.accelFwd, 1);
    EXPECT_NEAR(camera().gyropower, 1, 1e-4f) << "the steering stick full right";
    float turned = std::remainder(heading() - before, 360.0f);
    EXPECT_GT(turned, 10) << "it turns right while the throttle stays open";
    release({"w", "d"});
    EXPECT_FLOAT_EQ(b.input.accelFwd, 0);
    EXPECT_FLOAT_EQ(camera().gyropower, 0);
}

TEST_F(KeyFingers, GasWithLeanBackAndAButtonAtOnce) {
    game::BikeControl& b = ride();
    hold({"w", "down", "space"}, 1.0);
    EXPECT_FLOAT_EQ(b.input.accelFwd, 1);
    EXPECT_NEAR(camera().gyropowerc, -1, 1e-4f) << "the steering stick pulled back: lean back";
    EXPECT_NEAR(b.input.kallistusarvo2, -1, 1e-4f);
    EXPECT_EQ(camera().nojaanyt, 1) << "the lean-back button is held by its own finger";
    release({"space"});
    EXPECT_EQ(camera().nojaanyt, 0);
    hold({"s"}, 0.2);  // w and s together cancel: the throttle finger lifts
    EXPECT_FLOAT_EQ(b.input.accelFwd, 0);
    release({"w", "down"});
    hold({}, 0.1);
    hold({"s"}, 0.5);
    EXPECT_LT(b.input.accelBack, -0.9f) << "the stick pushed up brakes";
}

TEST_F(KeyFingers, ButtonThrottleUsesTheThrottleButtons) {
    game::BikeControl& b = ride();
    camera().nappikaasu();
    e.scene().find("Control")->child(0)->setActive(false);
    e.scene().find("Control")->child(1)->setActive(true);
    e.scene().find("Control")->child(2)->setActive(true);
    hold({"w"}, 0.5);
    EXPECT_FLOAT_EQ(b.input.accelFwd, 1);
    release({"w"});
    EXPECT_FLOAT_EQ(b.input.accelFwd, 0);
    hold({"s"}, 0.3);
    EXPECT_FLOAT_EQ(b.input.accelBack, -1);
}

TEST_F(KeyFingers, AConnectedControllerKeepsTheKeysToItself) {
    game::BikeControl& b = ride();
    keys().connectGamepad("pad");
    e.frame();
    camera().checkohjain();
    ASSERT_EQ(camera().joystick, 1);
    e.prefs().setInt("joystikkii", 0);
    hold({"w"}, 0.5);
    EXPECT_FLOAT_EQ(b.input.accelFwd, 0) << "no finger: the keys feed the controller's names";
}

}  // namespace
