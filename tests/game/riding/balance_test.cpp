// The balance model: wheelie and stoppie angles raised and lowered frame by frame by throttle,
// brake, lean, speed and physics mode, and the roll forced back while riding.
#include <cmath>

#include "controls_fixture.h"
#include "engine/math/mathf.h"
#include "game/common/track.h"
#include "tests/game/asset_engine.h"

namespace {

// The tests that call model() directly pass this as the frame time, and the expected angles are
// worked out from it.
constexpr float kFrame = 1.0f / 60;

struct Balance : ControlsFixture {
    // A moped riding in gear 2 at speed 30, throttle open, front already lifting.
    void riding(int mode, float lean) {
        // Writes each field the throttle model is tested with, so a case does not inherit state
        // from the one before. Call it after build(), which provides bike, and change single
        // fields only after it, or they are overwritten.
        bike->ready = 1;
        bike->realistic = mode;
        bike->gearbox.automaatti = 0;
        bike->speed = 30;
        bike->drive.motorRPM = 4000;
        bike->input.accelFwd = 1;
        bike->input.accelBack = 0;
        bike->gearbox.NeutralGear = false;
        bike->gearbox.currentGear = 2;
        bike->shift = true;
        bike->shift2 = false;
        bike->suttaa = 0;
        bike->Wheelie = 5;
        bike->Endo = 0;
        bike->drive.kaasulaskuri3 = 0.5f;
        bike->gearbox.keulintavaihekerroin = 1;
        bike->input.kallistusarvo2 = lean;
        bike->bikeSetting.speedWheelie = 30;
        bike->bikeSetting.maxWheelie = 80;
    }
    // The lift is measured from the 5 degrees that riding() sets, so the result holds only right
    // after riding(), with Wheelie untouched in between.
    float liftAfter(int frames) {
        for (int i = 0; i < frames; ++i) bike->balance.model(*bike, kFrame);
        return bike->Wheelie - 5;
    }
};

TEST_F(Balance, ThrottleLiftByModeAndLean) {
    build();
    struct Case {
        int mode;
        float lean;
        float lift;  // after 10 frames
    };
    // k = 0.5 * 30 * (1/60) / (30/70) = 0.5833 a frame; modes 1 and 2 add -0.3 * L.
    const Case cases[] = {
        {0, 0, 5.833f},  {0, -1, 5.833f},   {0, 0.8f, 0.5833f}, {1, 0, 5.833f},
        {1, -1, 8.833f}, {1, 0.8f, 5.593f}, {2, -1, 8.833f},    {2, 0.5f, 4.333f},
    };
    // Over ten frames, leaning back by 1 adds 10 * 0.3 = 3 in modes 1 and 2 (5.833 to 8.833) and
    // nothing in mode 0. Leaning forward differs by mode: 0.8 in mode 0 leaves a tenth of the
    // lift, 0.8 in mode 1 takes off just 0.24 in all, and 0.5 in mode 2 takes off 1.5.
    for (const Case& c : cases) {
        riding(c.mode, c.lean);
        EXPECT_NEAR(liftAfter(10), c.lift, 1e-3f) << "mode " << c.mode << " lean " << c.lean;
    }
    // Past 5200 revolutions the automatic box's throttle brings the front down instead.
    riding(1, 0);
    // The drop is 2 degrees a frame, so two frames give -4. It needs both the automatic box and
    // the high revolutions.
    bike->gearbox.automaatti = 1;
    bike->drive.motorRPM = 5300;
    EXPECT_NEAR(liftAfter(2), -4, 1e-4f);
    // Mode 0 at low revolutions lifts at 0.6.
    riding(0, 0);
    bike->drive.motorRPM = 2500;
    EXPECT_NEAR(liftAfter(10), 0.6f * 5.833f, 1e-3f);
}

TEST_F(Balance, ReleasedThrottleReturnsSlowerWhileLeaningBack) {
    build();
    struct Case {
        int mode;
        float wheelie, lean, n, perFrame;
    };
    // The drop in one frame is perFrame * n, n being the value put into nollalaskuri. First row: 2
    // * 0.5 = 1 degree. Leaning back halves the rate at 30 degrees, and leaning forward in mode 1
    // doubles it to 4. In mode 0 leaning back slows it further, to 0.5, at 60 and 75 degrees.
    const Case cases[] = {
        {0, 30, 0, 0.5f, 2}, {0, 30, -1, 0.5f, 1}, {0, 60, -1, 1, 0.5f}, {0, 75, -1, 1, 0.5f},
        {1, 30, 0, 0.5f, 2}, {1, 30, -1, 0.5f, 1}, {1, 30, 1, 0.5f, 4},  {1, 85, -1, 1, 0.5f},
        {2, 30, 0, 1, 3},    {2, 30, -1, 1, 1.5f}, {2, 70, 0, 1, 1.2f},  {2, 95, -1, 1, 0},
    };
    for (const Case& c : cases) {
        riding(c.mode, c.lean);
        bike->input.accelFwd = 0;
        bike->Wheelie = c.wheelie;
        bike->balance.nollalaskuri = c.n;
        // The row at 95 degrees follows another rule: at speed 25 the front drops by n itself,
        // here 1 degree, so its perFrame of 0 is not used.
        if (c.wheelie > 90) bike->speed = 25;
        bike->balance.model(*bike, kFrame);
        float drop = c.wheelie - bike->Wheelie;
        if (c.wheelie > 90)
            EXPECT_NEAR(drop, c.n, 1e-4f) << "mode 2 above 90 at speed 25";
        else
            EXPECT_NEAR(drop, c.perFrame * c.n, 1e-4f)
                << "mode " << c.mode << " wheelie " << c.wheelie << " lean " << c.lean;
    }
}

// Standing still, rolling backwards and creeping are the speeds at which a term divided by speed
// would blow up. At each of them a frame from 85 degrees must end finite, no lower than 85 and
// still under 90.
TEST_F(Balance, ModeTwoHoldStaysFiniteStandingStill) {
    build();
    for (float v : {0.0f, -3.0f, 0.5f, 15.0f}) {
        riding(2, -1);
        bike->input.accelFwd = 0;
        bike->speed = v;
        bike->Wheelie = 85;
        bike->balance.nollalaskuri = 1;
        bike->balance.model(*bike, kFrame);
        EXPECT_TRUE(std::isfinite(bike->Wheelie)) << v;
        EXPECT_GE(bike->Wheelie, 85) << "leaning back holds and lifts: " << v;
        EXPECT_LT(bike->Wheelie, 90) << v;
    }
}

TEST_F(Balance, StoppieFirstBringsTheWheelieDownThenGrows) {
    build();
    riding(0, 1);
    bike->input.accelFwd = 0;
    bike->shift2 = true;
    bike->Wheelie = 20;
    bike->balance.model(*bike, kFrame);
    // One frame of braking takes off 30 * 22.6 / 60 = 11.3 degrees, so 20 becomes 8.7. The stoppie
    // is tested from a wheelie of 0, set next.
    EXPECT_NEAR(bike->Wheelie, 20 - 30 * 22.6f * kFrame, 1e-4f);
    bike->Wheelie = 0;
    bike->balance.jarrulaskuri = 2;
    bike->bikeSetting.speedWheelie2 = 30;
    bike->balance.model(*bike, kFrame);
    // Endo starts at 0 from riding() and gets 1 + 30 / 60 * 2 = 2 degrees in its first frame.
    EXPECT_NEAR(bike->Endo, 1 + 30 * kFrame * 2, 1e-4f);
    // Released, leaning forward: fades by 0.5 a frame.
    bike->shift2 = false;
    bike->Endo = 10;
    bike->balance.model(*bike, kFrame);
    EXPECT_NEAR(bike->Endo, 9.5f, 1e-5f);
}

// Goes through update() instead of model(), so the frame step has to work out the intents itself.
// shift is cleared by hand in both halves: in gear 1 at speed 5, under the limit of 20, it must
// stay false, and in gear 2 at speed 30 it must be set.
TEST_F(Balance, BurnoutAndIntentsFromTheFrameStep) {
    build();
    riding(0, 0);
    bike->Wheelie = 0;
    bike->speed = 5;
    bike->suttausvauhtia = 20;
    bike->gearbox.currentGear = 1;
    bike->input.accelFwd = 0.9f;
    bike->shift = false;
    bike->update();
    EXPECT_EQ(bike->suttaa, 1) << "below the burnout speed in first gear: a burnout";
    EXPECT_FALSE(bike->shift) << "not a wheelie";
    EXPECT_EQ(bike->Wheelie, 0);

    // Starts over from the shared state, which also puts suttaa back to 0 and the speed to 30.
    riding(0, 0);
    bike->suttausvauhtia = 20;
    bike->input.accelFwd = 0.9f;
    bike->shift = false;
    bike->update();
    EXPECT_TRUE(bike->shift) << "above it, in gear 2: the wheelie intent";
    EXPECT_GT(bike->Wheelie, 5);
}

TEST_F(Balance, ModeTwoWheelieSteeredTooLongFallsOver) {
    build();
    riding(2, 0);
    bike->input.accelFwd = 0.5f;
    bike->Wheelie = 30;
    bike->balance.steer = 1;
    int frames = 0;
    // Wheelie is put back to 30 before each call, so a value of 0 can come only from
    // bodyRotation() ending the wheelie. kaantaja grows by 1 a call at full steering, and the fall
    // comes when it passes 120, in call 121. The limit of 200 ends the loop if it never does.
    while (bike->Wheelie > 0 && frames < 200) {
        bike->Wheelie = 30;
        bike->balance.bodyRotation(*bike);
        ++frames;
    }
    EXPECT_EQ(frames, 121);
    EXPECT_EQ(bike->balance.kaantaja, 121);
    // Centred steering lets the sum return by 3 a frame.
    bike->balance.kaantaja = 10;
    // A steering of 0.2 still counts as centred, so one call takes kaantaja from 10 to 7.
    bike->balance.steer = 0.2f;
    bike->Wheelie = 30;
    bike->balance.bodyRotation(*bike);
    EXPECT_EQ(bike->balance.kaantaja, 7);
}

TEST_F(Balance, LeanFollowsTheSteeringAndBodiesShowTheAngles) {
    build();
    riding(0, 0);
    bike->input.accelFwd = 0;
    bike->shift = false;
    bike->Wheelie = 0;
    bike->speed = 50;
    bike->balance.steer = 0.5f;
    // The steering and lean angles approach their targets gradually, and two seconds of frames let
    // them settle before they are compared.
    for (int i = 0; i < 120; ++i) bike->update();
    const float steerAngle = -0.5f * bike->bikeSetting.maxSteerAngle;
    EXPECT_NEAR(bike->balance.steer2, steerAngle, 1e-3f);
    EXPECT_NEAR(bike->balance.MotorRotation, steerAngle * bike->bikeSetting.maxTurn * 2, 1e-2f);
    // A stopped frame step levels both body transforms.
    bike->Wheelie = 20;
    // With ready at 0, update() must clear the wheelie and turn the main body back to its rest
    // rotation, so no angle is left standing when riding stops.
    bike->ready = 0;
    bike->update();
    EXPECT_EQ(bike->Wheelie, 0);
    EXPECT_EQ(bike->bikeSetting.MainBody->localRotation(), engine::Quat::identity());
}

TEST_F(Balance, RollIsForcedBackEachGroundedFrame) {
    build();
    auto* rb = mopo->getComponent<engine::Rigidbody>();
    // The body has to be moved by physics here for the righting to show in its rotation after the
    // two frames.
    rb->isKinematic = false;
    riding(0, 0);
    bike->input.accelFwd = 0;
    mopo->setEulerAngles({0, 40, 25});
    bike->update();
    e.runFrames(2);
    // deltaAngle is needed because a roll just under zero reads as about 360: 359.8 is 0.2 degrees
    // off, not 359.8.
    EXPECT_NEAR(engine::mathf::deltaAngle(mopo->eulerAngles().z, 0), 0, 0.5f);
    // Lying on its side past 90 degrees it is set on its back, at exactly 180.
    mopo->setEulerAngles({0, 0, 100});
    bike->update();
    EXPECT_EQ(bike->balance.flipRotate, 180);
}

// The whole ride: a moped standing still does not fall over.
TEST(RideBalance, StandingStillForTenSecondsStaysUpright) {
    engine::logtail::setQuiet(true);
    engine::Engine e(game_test::assetConfig());
    e.loadSceneNow(1);
    // Lays the map's track before the first frame, so there is ground under the moped when it
    // spawns.
    game::makeTrack(e.scene(), 1, false, {0, 0, 0}, engine::Quat::identity());
    e.frame();
    e.runSeconds(2.0);
    auto moped = e.scene().find("mopo");
    ASSERT_TRUE(moped);
    auto* control = moped->getComponent<game::BikeControl>();
    control->ready = 1;  // riding, whatever the start-up has reached
    // The spawn leaves the moped held by its constraints. With the mask at 0 physics can move and
    // tip it, without which standing upright would prove little.
    moped->getComponent<engine::Rigidbody>()->constraints = 0;
    float worst = 0;
    for (int i = 0; i < 600; ++i) {
        e.frame();
        // Keeps the largest roll of all 600 frames, so a moped that tips and rights itself again
        // also fails.
        worst = std::max(worst, std::fabs(engine::mathf::deltaAngle(moped->eulerAngles().z, 0)));
    }
    EXPECT_LT(worst, 1.0f);
    // A moped falling through the ground could stay perfectly upright, so its height is checked
    // too.
    EXPECT_GT(moped->position().y, -1.0f);
    engine::logtail::setQuiet(false);
}

}  // namespace
