// The ride camera as the input router: sticks, tilt, buttons and gamepad presets turned into
// the moped's throttle and brake and the steering and lean the physics step takes.
#include <functional>
#include <string>

#include "controls_fixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/riding/steeringss.h"

namespace {

// Drives the camera's router through scripted touches, tilt, a gamepad and direct button calls,
// then reads what came out. Throttle and brake are read from the moped's input, steering and lean
// from the camera's gyropower and gyropowerc. Each test calls build() before it uses cam or bike,
// and stored choices and a gamepad wanted at start are set up before that call. Sticks, tilt and
// pads need frames to run before their result shows, while the button methods are checked straight
// after the call. Braking is a negative accelBack, down to -1.
struct InputRouting : ControlsFixture {};

// One row: act scripts the input, and the four numbers are what must be read after two frames. The
// first two belong to the moped's input, the last two to the camera.
struct TouchCase {
    const char* what;
    std::function<void(InputRouting&)> act;
    float accelFwd, accelBack, gyropower, gyropowerc;
};

// The rows share one built scene, so the loop puts the control choices back before each row and
// lifts the fingers after it.
TEST_F(InputRouting, TouchSticksAndTilt) {
    build();
    const TouchCase cases[] = {
        {"steering stick: steering and lean",
         [](InputRouting& t) { t.input.touchDown(1, at(400, 0.5f, -0.4f)); }, 0, 0, 0.5f, -0.4f},
        {"steering stick inside its dead zone",
         [](InputRouting& t) { t.input.touchDown(1, at(400, 0.1f, 0.1f)); }, 0, 0, 0, 0},
        {"throttle stick pulled down accelerates",
         [](InputRouting& t) { t.input.touchDown(0, at(-400, 0, -0.8f)); }, 0.8f, 0, 0, 0},
        {"throttle stick pushed up brakes",
         [](InputRouting& t) { t.input.touchDown(0, at(-400, 0, 0.6f)); }, 0, -0.6f, 0, 0},
        {"inverted: pushed up accelerates",
         [](InputRouting& t) {
             // The choice flips the sign of the throttle stick: the same upward push that braked
             // in the row above now gives 0.7 of throttle.
             t.cam->onkoinvertedpois = 1;
             t.input.touchDown(0, at(-400, 0, 0.7f));
         },
         0.7f, 0, 0, 0},
        {"button throttle leaves the stick alone",
         [](InputRouting& t) {
             // The 0.3 is a marker. The stick alone would write 0.8, so finding 0.3 afterwards
             // shows that the router left the throttle alone.
             t.cam->nappiskaasu = 1;
             t.bike->input.accelFwd = 0.3f;
             t.input.touchDown(0, at(-400, 0, -0.8f));
         },
         0.3f, 0, 0, 0},
        {"tilt steers by twice the sideways acceleration",
         [](InputRouting& t) {
             // A sideways acceleration of 0.3 comes out as 0.6 of steering, and the lean stays at
             // the 0 set before the row.
             t.cam->gyrokaannos = 1;
             t.input.setAcceleration({0.3f, 0, -0.95f});
         },
         0, 0, 0.6f, 0},
        {"sensitivity scales the steering",
         [](InputRouting& t) {
             // The stick's 0.4 times 1.5 gives 0.6.
             t.cam->sensitivy = 1.5f;
             t.input.touchDown(1, at(400, 0.4f, 0));
         },
         0, 0, 0.6f, 0},
        {"preset 0 with a gamepad still uses touch",
         [](InputRouting& t) {
             t.input.connectGamepad("pad");
             t.cam->joystick = 1;
             t.input.touchDown(0, at(-400, 0, -0.5f));
         },
         0.5f, 0, 0, 0},
    };
    for (const TouchCase& c : cases) {
        // Without this a choice made by one row would carry into the next, such as the inverted
        // stick turning a later row's throttle into brake.
        cam->onkoinvertedpois = cam->nappiskaasu = cam->gyrokaannos = cam->joystick = 0;
        cam->sensitivy = 1;
        // Lean is cleared by hand because tilting does not write it: the tilt row would otherwise
        // read whatever lean an earlier row left.
        cam->gyropowerc = 0;
        bike->input.accelFwd = bike->input.accelBack = 0;
        input.setAcceleration({0, 0, -1});
        c.act(*this);
        e.runFrames(2);
        EXPECT_NEAR(bike->input.accelFwd, c.accelFwd, 1e-5f) << c.what;
        EXPECT_NEAR(bike->input.accelBack, c.accelBack, 1e-5f) << c.what;
        EXPECT_NEAR(cam->gyropower, c.gyropower, 1e-5f) << c.what;
        EXPECT_NEAR(cam->gyropowerc, c.gyropowerc, 1e-5f) << c.what;
        // Lifts both fingers whichever the row put down, and the two frames let the router see the
        // sticks at rest before the next row.
        input.now().touchUp(0, {0, 0}).touchUp(1, {0, 0});
        e.runFrames(2);
    }
}

// Lifting the finger must clear the brake amount and the full-brake flag as well as the throttle.
// Otherwise the moped would go on braking with nobody touching the stick.
TEST_F(InputRouting, ThrottleStickAtRestReleasesBrakeAndThrottle) {
    build();
    // Far enough for the full-brake flag: the squeal test below gets the flag at 0.95 but not at
    // 0.85.
    input.touchDown(0, at(-400, 0, 0.95f));  // full brake
    e.runFrames(2);
    EXPECT_EQ(bike->input.painaajarruanyttt, 1);
    input.now().touchUp(0, at(-400, 0, 0.95f));
    e.runFrames(2);
    EXPECT_EQ(bike->input.accelFwd, 0);
    EXPECT_EQ(bike->input.accelBack, 0);
    EXPECT_EQ(bike->input.painaajarruanyttt, 0);

    // With the clutch held a full throttle arms the snap; letting go fires the release once.
    cam->onkokytkinpohjas = 1;
    input.now().touchDown(0, at(-400, 0, -1));
    e.runFrames(2);
    EXPECT_EQ(cam->ottilahot, 1);
    input.now().touchUp(0, at(-400, 0, -1));
    e.runFrames(2);
    EXPECT_EQ(cam->ottilahot, 0);
}

// One change on the pad and the throttle and brake expected after it. The pad keeps its state
// between steps, so a button pressed in one step stays down until a later step lets it go.
struct PadStep {
    const char* what;
    std::function<void(engine::ScriptedInput&, int pad)> act;
    float accelFwd, accelBack;
};

// The order of the steps matters: with preset 3, stick down expects a throttle of 1 only because
// the step before it left it there.
struct PadCase {
    int preset;
    std::vector<PadStep> steps;
};

class GamepadPresets : public InputRouting, public ::testing::WithParamInterface<PadCase> {};

using engine::PadAxis;
using engine::PadButton;

TEST_P(GamepadPresets, WriteThrottleAndBrake) {
    // The pad and the stored preset must be in place before build(), because the camera takes both
    // up at start, as the two assertions after it check.
    const int pad = input.connectGamepad("pad");
    e.prefs().setInt("joystikkii", GetParam().preset);
    build();
    ASSERT_EQ(cam->joystick, 1) << "a connected gamepad is seen at start";
    ASSERT_EQ(cam->joystikkii, GetParam().preset);
    for (const PadStep& s : GetParam().steps) {
        input.now();
        s.act(input, pad);
        e.runFrames(2);
        EXPECT_NEAR(bike->input.accelFwd, s.accelFwd, 1e-5f) << s.what;
        EXPECT_NEAR(bike->input.accelBack, s.accelBack, 1e-5f) << s.what;
    }
    // Runs after the throttle steps of each preset in the table, so steering by the left stick is
    // shown not to depend on the preset.
    input.now().setAxis(pad, PadAxis::LeftX, 0.6f);
    e.runFrames(1);
    EXPECT_NEAR(cam->gyropower, 0.6f, 1e-5f) << "\"Horizontal\" steers";
}

// Controllers report stick y positive downwards; "Vertical" reads up as +1.
INSTANTIATE_TEST_SUITE_P(
    Presets, GamepadPresets,
    ::testing::Values(
        PadCase{
            1,
            {{"stick up", [](auto& in, int p) { in.setAxis(p, PadAxis::LeftY, -0.7f); }, 0.7f, 0},
             {"stick down", [](auto& in, int p) { in.setAxis(p, PadAxis::LeftY, 0.5f); }, 0, -0.5f},
             {"stick inside its dead zone",
              [](auto& in, int p) { in.setAxis(p, PadAxis::LeftY, -0.1f); }, 0, 0},
             {"brake trigger", [](auto& in, int p) { in.setAxis(p, PadAxis::TriggerLeft, 1); }, 0,
              -1},
             {"brake trigger let go: the brake is not stuck",
              [](auto& in, int p) { in.setAxis(p, PadAxis::TriggerLeft, 0); }, 0, 0},
             {"throttle trigger", [](auto& in, int p) { in.setAxis(p, PadAxis::TriggerRight, 1); },
              1, 0}}},
        PadCase{
            2,
            {{"A brakes", [](auto& in, int p) { in.setButton(p, PadButton::A, true); }, 0, -1},
             {"A let go", [](auto& in, int p) { in.setButton(p, PadButton::A, false); }, 0, 0},
             {"B throttles", [](auto& in, int p) { in.setButton(p, PadButton::B, true); }, 1, 0},
             {"B let go", [](auto& in, int p) { in.setButton(p, PadButton::B, false); }, 0, 0}}},
        PadCase{3,
                {{"stick up", [](auto& in, int p) { in.setAxis(p, PadAxis::LeftY, -1); }, 1, 0},
                 {"stick down brakes and leaves the throttle as it was",
                  [](auto& in, int p) { in.setAxis(p, PadAxis::LeftY, 1); }, 1, -1},
                 {"stick up again leaves the brake as it was",
                  [](auto& in, int p) { in.setAxis(p, PadAxis::LeftY, -1); }, 1, -1},
                 {"centred", [](auto& in, int p) { in.setAxis(p, PadAxis::LeftY, 0); }, 0, 0}}}));

// The squeal needs both speed and a hard brake: full brake at speed 10 is silent, and so is half
// brake at 50. The clip changes with speed, and the volume follows the brake amount: 0.85 at speed
// 50 gives 0.595, which is 0.7 of it, while 0.95 at 150 gives the whole 0.95.
TEST_F(InputRouting, BrakeSquealBySpeed) {
    build();
    cam->squel1 = engine::ClipAsset::load("brake_street");
    cam->squel2 = engine::ClipAsset::load("brake_dirt");
    ASSERT_TRUE(cam->squel1 && cam->squel2);
    struct Case {
        float speed, amount;
        bool plays;
        // Points at the camera's own clip field. It is null in the silent rows, so it may be read
        // only when plays is true.
        const engine::ClipAsset* clip;
        float volume;
        int fullBrake;
    };
    const Case cases[] = {{50, -0.85f, true, &cam->squel1, 0.595f, 0},
                          {150, -0.95f, true, &cam->squel2, 0.95f, 1},
                          {10, -1, false, nullptr, 0, 1},
                          {50, -0.5f, false, nullptr, 0, 0}};
    auto& src = *cam->myaudio;
    for (const Case& c : cases) {
        bike->speed = c.speed;
        cam->BikeAccelBack(c.amount);
        EXPECT_EQ(src.isPlaying(), c.plays) << c.speed;
        if (c.plays) {
            EXPECT_EQ(src.clip, *c.clip) << c.speed;
            EXPECT_NEAR(src.volume, c.volume, 1e-5f) << c.speed;
        }
        EXPECT_EQ(bike->input.painaajarruanyttt, c.fullBrake) << c.amount;
        EXPECT_EQ(bike->input.accelBack, c.amount);
        // The release also leaves the source stopped for the next row, so a silent row cannot
        // inherit the squeal of the row before.
        cam->BikeAccelBack(0);
        EXPECT_FALSE(src.isPlaying()) << "a released brake stops the squeal";
    }
}

// Starts from a closed throttle with jarrutti set. The jump to full sets ottilahot and clears
// jarrutti, a repeated full throttle leaves ottilahot at 1, and closing the throttle puts it back
// to 0.
TEST_F(InputRouting, ClutchPopAndThrottleSnapFireOnce) {
    build();
    bike->input.accelFwd = 0;
    bike->input.jarrutti = 1;
    cam->BikeAccelForward(1);
    EXPECT_EQ(cam->ottilahot, 1);
    EXPECT_EQ(bike->input.jarrutti, 0);
    cam->BikeAccelForward(1);
    EXPECT_EQ(cam->ottilahot, 1);
    cam->BikeAccelForward(0);
    EXPECT_EQ(cam->ottilahot, 0);
    EXPECT_EQ(bike->input.accelFwd, 0);
}

TEST_F(InputRouting, HudSpeedAndGearTexts) {
    build();
    // Makes a label under the canvas for the camera to write to and returns its text component.
    auto text = [&](const char* name) {
        auto* o = e.scene().create(name, canvas);
        return o->addComponent<engine::Text>();
    };
    cam->BikeUI.speedText = text("speed");
    cam->BikeUI.GearText = text("gear");
    struct Case {
        int mopo;
        float speed;
        bool automatic, neutral;
        int gear;
        const char *speedText, *gearText;
    };
    // The speed text depends on the moped number: 42.7 on moped 2 is cut to 42, 40 on moped 24
    // reads 60, one and a half times as much, and moped 14 shows nothing at 0. Gear 0 reads R
    // unless the neutral flag is set, and the automatic rows in gear 1 below speed 1 read N.
    const Case cases[] = {
        {14, 0, true, false, 1, "", "N"},      {2, 0, true, false, 1, "0", "N"},
        {2, 0.9f, true, false, 1, "0", "N"},   {14, 0.9f, true, false, 1, "1", "N"},
        {2, 42.7f, true, false, 3, "42", "3"}, {24, 40, true, false, 0, "60", "R"},
        {2, 5, false, false, 0, "5", "R"},     {2, 5, false, true, 0, "5", "N"},
        {2, 5, false, false, 2, "5", "2"},
    };
    for (const Case& c : cases) {
        cam->mopo = c.mopo;
        bike->speed = c.speed;
        bike->bikeSetting.automaticGear = c.automatic;
        bike->gearbox.NeutralGear = c.neutral;
        bike->gearbox.currentGear = c.gear;
        // The texts are written during a frame, so the whole row has to be set before it.
        e.frame();
        EXPECT_EQ(cam->BikeUI.speedText->text, c.speedText) << c.mopo << " " << c.speed;
        EXPECT_EQ(cam->BikeUI.GearText->text, c.gearText) << c.gear << " " << c.speed;
    }
}

// No frame runs here: each call must change its flag at once. The calls build on each other, so
// their order matters.
TEST_F(InputRouting, ButtonsWriteTheMopedsFlags) {
    build();
    cam->nojaataakse();
    EXPECT_EQ(bike->input.nojaataakse, 1);
    cam->nojaataakse2();
    EXPECT_EQ(bike->input.nojaataakse, 0);
    cam->BikeShift2(1);
    EXPECT_TRUE(bike->shift2);
    cam->BikeHandBrake(1);
    EXPECT_TRUE(bike->input.brake2);
    cam->takajarruu();
    EXPECT_EQ(bike->input.painaatakajarrua, 1);
    // Once nappikaasu() has been called, the same takajarruu() must also give a full brake of -1,
    // which takajarrupois() takes back to 0.
    cam->nappikaasu();
    cam->takajarruu();
    EXPECT_EQ(bike->input.accelBack, -1);
    cam->takajarrupois();
    EXPECT_EQ(bike->input.accelBack, 0);
    // High enough to show the drop: pulling the clutch puts the gearbox in neutral and brings the
    // revs from 4000 to 1000.
    bike->drive.motorRPM = 4000;
    cam->clutchii();
    EXPECT_TRUE(bike->gearbox.NeutralGear);
    EXPECT_EQ(bike->drive.motorRPM, 1000);
    cam->clutchii2();
    EXPECT_FALSE(bike->gearbox.NeutralGear);
    EXPECT_EQ(cam->onkokytkinpohjas, 0);
}

// Stored choices reach the camera, and the steering button then switches between tilt and stick,
// updating the camera and the stored value together.
TEST_F(InputRouting, StoredControlChoicesAndTiltKeepsTheLastLean) {
    e.prefs().setInt("steering", 1);
    e.prefs().setInt("nappikaasu", 1);
    e.prefs().setInt("invertedpois", 1);
    build();
    EXPECT_EQ(cam->onkoinvertedpois, 1);
    auto* control = e.scene().create("Control");
    // The component is expected to hide the fourth child, the steering stick, while tilting, so
    // the parent needs all four children. In the same way the button's first child must carry the
    // text it writes.
    for (int i = 0; i < 4; ++i) e.scene().create("control" + std::to_string(i), control);
    auto* button = e.scene().create("steeringbutton");
    e.scene().create("label", button)->addComponent<engine::Text>();
    auto* choice = button->addComponent<game::steeringss>();
    choice->onkosteeringnappula = 1;
    e.frame();
    EXPECT_EQ(cam->gyrokaannos, 1);
    EXPECT_EQ(cam->nappiskaasu, 1);
    EXPECT_FALSE(control->child(3)->activeSelf()) << "no steering stick while tilting";
    EXPECT_EQ(button->child(0)->getComponent<engine::Text>()->text, "Steering:\nTilting");

    // Back to the stick, lean on it, then tilt again: tilting has no lean of its own, so the
    // stick's last lean stays where it was.
    choice->vaihaa();
    EXPECT_EQ(e.prefs().getInt("steering"), 0);
    EXPECT_EQ(cam->gyrokaannos, 0);
    input.touchDown(1, at(400, 0, -0.9f));
    e.runFrames(2);
    EXPECT_NEAR(cam->gyropowerc, -0.9f, 1e-5f);
    // The lean was -0.9 before this switch, so a tilt that cleared it to 0 would fail the check
    // below.
    choice->vaihaa();
    e.runFrames(2);
    EXPECT_EQ(e.prefs().getInt("steering"), 1);
    EXPECT_NEAR(cam->gyropowerc, -0.9f, 1e-5f);

    choice->laitainverted();
    EXPECT_EQ(cam->onkoinvertedpois, 0);
    EXPECT_EQ(e.prefs().getInt("invertedpois"), 0);
}

}  // namespace
