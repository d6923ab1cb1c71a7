/*
 * Feeds scripted device events to the input system and reads them back through the polling calls a
 * game would use. Events are queued on the script, runFrames makes them visible, and the checks
 * follow, so the number of frames between checks is part of what is tested. Down and up edges last
 * one frame, while held state carries on until a release or disconnect.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"

namespace {
using engine::PadAxis;
using engine::PadButton;
using engine::TouchPhase;

// The members must stay in this order: in and script are references reached through e, so the
// engine has to be built first. Each test gets a fresh fixture and so its own engine.
struct InputTest : ::testing::Test {
    engine::Engine e{[] {
        engine::EngineConfig c;
        c.assetDir = GAME_ASSET_DIR;
        return c;
    }()};
    engine::Input& in = e.system<engine::Input>();
    engine::ScriptedInput& script = in.scripted();
};

TEST_F(InputTest, GamepadAxesAndButtonsByConfiguredName) {
    int pad = script.connectGamepad("Pad One");
    script.setAxis(pad, PadAxis::LeftX, -0.75f)
        .setAxis(pad, PadAxis::LeftY, -1.0f)  // stick pushed up
        .setButton(pad, PadButton::A, true)
        .setAxis(pad, PadAxis::TriggerLeft, 0.6f);
    e.runFrames(1);
    EXPECT_EQ(in.joystickNames(), std::vector<std::string>{"Pad One"});
    // The value comes through unscaled, so the dead zone only cuts small readings and does not
    // stretch the rest of the range.
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.75f);
    // The pad reports up as -1, and the configured axis flips it to +1.
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Fire1"), 1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Fire2"), 0.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Debug Next"), 0.6f);
    EXPECT_TRUE(in.getButtonDown("Fire1"));

    // Inside the stick's dead zone the axis reads 0; the button stays held but is not new.
    script.setAxis(pad, PadAxis::LeftX, 0.1f);
    e.runFrames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(in.getButton("Fire1"));
    EXPECT_FALSE(in.getButtonDown("Fire1"));

    script.disconnectGamepad(pad);
    e.runFrames(1);
    EXPECT_TRUE(in.joystickNames().empty());
    // The stick was last set to full up, so this fails if a removed pad leaves its final reading
    // behind.
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, EveryNameTheGameReadsIsConfigured) {
    for (const char* n : {"Horizontal", "Vertical", "Fire1", "Fire2", "Debug Next",
                          "Debug Previous", "Debug Validate", "Debug Persistent"})
        EXPECT_NE(in.config().find(n), nullptr) << n;
}

TEST_F(InputTest, UnknownAxisReadsZeroAndLogsOnce) {
    engine::logtail::setQuiet(true);
    // Lines logged earlier would spoil the count below. The checks here are EXPECT, not ASSERT, so
    // that a failure still reaches the line that turns quiet mode off again.
    engine::logtail::clear();
    script.connectGamepad("p");
    e.runFrames(1);
    EXPECT_EQ(in.getAxis("Throttle"), 0.0f);
    EXPECT_FALSE(in.getButtonDown("Throttle"));
    int n = 0;
    // Adds 1 for each line that quotes the name. Two different calls asked for it above, yet they
    // may leave only one line between them.
    for (auto& l : engine::logtail::lines()) n += l.find("\"Throttle\"") != std::string::npos;
    EXPECT_EQ(n, 1);
    engine::logtail::setQuiet(false);
}

TEST_F(InputTest, KeysAndKeyboardAxes) {
    script.keyDown("a");
    e.runFrames(1);
    EXPECT_TRUE(in.getKeyDown("a"));
    EXPECT_TRUE(in.getKey("a"));
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
    script.keyUp("a");
    e.runFrames(1);
    EXPECT_TRUE(in.getKeyUp("a"));
    EXPECT_FALSE(in.getKey("a"));

    // A press and release in one frame still shows as a press, then a release.
    script.keyDown("escape").keyUp("escape");
    e.runFrames(1);
    EXPECT_TRUE(in.getKeyDown("escape"));
    e.runFrames(1);
    EXPECT_TRUE(in.getKeyUp("escape"));
}

TEST_F(InputTest, TouchPhasesAndMovement) {
    script.touchDown(3, {100, 100});
    script.after(1).touchMove(3, {110, 95});
    script.after(2).touchUp(3, {110, 95});  // the cursor adds up: frame 3
    // Puts the cursor back to the present, so events queued later in the test are not delayed by
    // the 1 + 2 frames added above.
    script.now();
    e.runFrames(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    e.runFrames(1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    // The movement since the previous frame: 110 - 100 and 95 - 100.
    EXPECT_EQ(in.touches()[0].deltaPosition, (engine::Vec2{10, -5}));
    e.runFrames(1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    e.runFrames(1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    e.runFrames(1);
    EXPECT_EQ(in.touchCount(), 0);

    // A tap released in the frame it began is seen as Began, then Ended; the mouse is a touch.
    script.touchDown(1, {5, 5}).touchUp(1, {5, 5});
    e.runFrames(1);
    EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Began);
    e.runFrames(1);
    EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Ended);
    script.mouseDown({7, 8});
    e.runFrames(1);
    ASSERT_NE(in.touchById(engine::Touch::kMouseId), nullptr);
    EXPECT_EQ(in.mousePosition(), (engine::Vec2{7, 8}));
}

TEST_F(InputTest, AccelerationAndGyroscopeFlag) {
    script.setAcceleration({0.25f, 0, -0.9f}).setRotationRate({0, 1, 0});
    e.runFrames(1);
    EXPECT_FLOAT_EQ(in.acceleration().x, 0.25f);
    EXPECT_FALSE(in.gyro().enabled);
    EXPECT_EQ(in.gyro().rotationRate, engine::Vec3{});
    // The scripted rate was there all along but reads as zero while the gyro is off. Switching it
    // takes effect at once, with no frame run in between.
    in.setGyroEnabled(true);
    EXPECT_TRUE(in.gyro().enabled);
    EXPECT_EQ(in.gyro().rotationRate, (engine::Vec3{0, 1, 0}));
    in.setGyroEnabled(false);
    EXPECT_EQ(in.gyro().rotationRate, engine::Vec3{});
}
}  // namespace
