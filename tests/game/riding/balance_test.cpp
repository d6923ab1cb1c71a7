// The balance model: wheelie and stoppie angles raised and lowered frame by frame by throttle,
// brake, lean, speed and physics mode, and the roll forced back while riding.
#include <cmath>

#include "controls_fixture.h"
#include "engine/math/mathf.h"
#include "game/common/track.h"
#include "tests/game/asset_engine.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Balance : ControlsFixture {
    // A moped riding in gear 2 at speed 30, throttle open, front already lifting.
    void riding(int mode, float lean) {
        moped->ready = 1;
        moped->realistic = mode;
        moped->gearbox.automaatti = 0;
        moped->speed = 30;
        moped->drive.motorRPM = 4000;
        moped->input.accelFwd = 1;
        moped->input.accelBack = 0;
        moped->gearbox.NeutralGear = false;
        moped->gearbox.currentGear = 2;
        moped->shift = true;
        moped->shift2 = false;
        moped->suttaa = 0;
        moped->Wheelie = 5;
        moped->Endo = 0;
        moped->drive.kaasulaskuri3 = 0.5f;
        moped->gearbox.keulintavaihekerroin = 1;
        moped->input.kallistusarvo2 = lean;
        moped->bikeSetting.speedWheelie = 30;
        moped->bikeSetting.maxWheelie = 80;
    }
    float liftAfter(int frames) {
        for (int i = 0; i < frames; ++i) moped->balance.model(*moped, kFrame);
        return moped->Wheelie - 5;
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
    for (const Case& c : cases) {
        riding(c.mode, c.lean);
        EXPECT_NEAR(liftAfter(10), c.lift, 1e-3f) << "mode " << c.mode << " lean " << c.lean;
    }
    // Past 5200 revolutions the automatic box's throttle brings the front down instead.
    riding(1, 0);
    moped->gearbox.automaatti = 1;
    moped->drive.motorRPM = 5300;
    EXPECT_NEAR(liftAfter(2), -4, 1e-4f);
    // Mode 0 at low revolutions lifts at 0.6.
    riding(0, 0);
    moped->drive.motorRPM = 2500;
    EXPECT_NEAR(liftAfter(10), 0.6f * 5.833f, 1e-3f);
}

TEST_F(Balance, ReleasedThrottleReturnsSlowerWhileLeaningBack) {
    build();
    struct Case {
        int mode;
        float wheelie, lean, n, perFrame;
    };
    const Case cases[] = {
        {0, 30, 0, 0.5f, 2}, {0, 30, -1, 0.5f, 1}, {0, 60, -1, 1, 0.5f}, {0, 75, -1, 1, 0.5f},
        {1, 30, 0, 0.5f, 2}, {1, 30, -1, 0.5f, 1}, {1, 30, 1, 0.5f, 4},  {1, 85, -1, 1, 0.5f},
        {2, 30, 0, 1, 3},    {2, 30, -1, 1, 1.5f}, {2, 70, 0, 1, 1.2f},  {2, 95, -1, 1, 0},
    };
    for (const Case& c : cases) {
        riding(c.mode, c.lean);
        moped->input.accelFwd = 0;
        moped->Wheelie = c.wheelie;
        moped->balance.nollalaskuri = c.n;
        if (c.wheelie > 90) moped->speed = 25;
        moped->balance.model(*moped, kFrame);
        float drop = c.wheelie - moped->Wheelie;
        if (c.wheelie > 90)
            EXPECT_NEAR(drop, c.n, 1e-4f) << "mode 2 above 90 at speed 25";
        else
            EXPECT_NEAR(drop, c.perFrame * c.n, 1e-4f)
                << "mode " << c.mode << " wheelie " << c.wheelie << " lean " << c.lean;
    }
}

TEST_F(Balance, ModeTwoHoldStaysFiniteStandingStill) {
    build();
    for (float v : {0.0f, -3.0f, 0.5f, 15.0f}) {
        riding(2, -1);
        moped->input.accelFwd = 0;
        moped->speed = v;
        moped->Wheelie = 85;
        moped->balance.nollalaskuri = 1;
        moped->balance.model(*moped, kFrame);
        EXPECT_TRUE(std::isfinite(moped->Wheelie)) << v;
        EXPECT_GE(moped->Wheelie, 85) << "leaning back holds and lifts: " << v;
        EXPECT_LT(moped->Wheelie, 90) << v;
    }
}

TEST_F(Balance, StoppieFirstBringsTheWheelieDownThenGrows) {
    build();
    riding(0, 1);
    moped->input.accelFwd = 0;
    moped->shift2 = true;
    moped->Wheelie = 20;
    moped->balance.model(*moped, kFrame);
    EXPECT_NEAR(moped->Wheelie, 20 - 30 * 22.6f * kFrame, 1e-4f);
    moped->Wheelie = 0;
    moped->balance.jarrulaskuri = 2;
    moped->bikeSetting.speedWheelie2 = 30;
    moped->balance.model(*moped, kFrame);
    EXPECT_NEAR(moped->Endo, 1 + 30 * kFrame * 2, 1e-4f);
    // Released, leaning forward: fades by 0.5 a frame.
    moped->shift2 = false;
    moped->Endo = 10;
    moped->balance.model(*moped, kFrame);
    EXPECT_NEAR(moped->Endo, 9.5f, 1e-5f);
}

TEST_F(Balance, BurnoutAndIntentsFromTheFrameStep) {
    build();
    riding(0, 0);
    moped->Wheelie = 0;
    moped->speed = 5;
    moped->suttausvauhtia = 20;
    moped->gearbox.currentGear = 1;
    moped->input.accelFwd = 0.9f;
    moped->shift = false;
    moped->update();
    EXPECT_EQ(moped->suttaa, 1) << "below the burnout speed in first gear: a burnout";
    EXPECT_FALSE(moped->shift) << "not a wheelie";
    EXPECT_EQ(moped->Wheelie, 0);

    riding(0, 0);
    moped->suttausvauhtia = 20;
    moped->input.accelFwd = 0.9f;
    moped->shift = false;
    moped->update();
    EXPECT_TRUE(moped->shift) << "above it, in gear 2: the wheelie intent";
    EXPECT_GT(moped->Wheelie, 5);
}

TEST_F(Balance, ModeTwoWheelieSteeredTooLongFallsOver) {
    build();
    riding(2, 0);
    moped->input.accelFwd = 0.5f;
    moped->Wheelie = 30;
    moped->balance.steer = 1;
    int frames = 0;
    while (moped->Wheelie > 0 && frames < 200) {
        moped->Wheelie = 30;
        moped->balance.bodyRotation(*moped);
        ++frames;
    }
    EXPECT_EQ(frames, 121);
    EXPECT_EQ(moped->balance.kaantaja, 121);
    // Centred steering lets the sum return by 3 a frame.
    moped->balance.kaantaja = 10;
    moped->balance.steer = 0.2f;
    moped->Wheelie = 30;
    moped->balance.bodyRotation(*moped);
    EXPECT_EQ(moped->balance.kaantaja, 7);
}

TEST_F(Balance, LeanFollowsTheSteeringAndBodiesShowTheAngles) {
    build();
    riding(0, 0);
    moped->input.accelFwd = 0;
    moped->shift = false;
    moped->Wheelie = 0;
    moped->speed = 50;
    moped->balance.steer = 0.5f;
    for (int i = 0; i < 120; ++i) moped->update();
    const float steerAngle = -0.5f * moped->bikeSetting.maxSteerAngle;
    EXPECT_NEAR(moped->balance.steer2, steerAngle, 1e-3f);
    EXPECT_NEAR(moped->balance.MotorRotation, steerAngle * moped->bikeSetting.maxTurn * 2, 1e-2f);
    // A stopped frame step levels both body transforms.
    moped->Wheelie = 20;
    moped->ready = 0;
    moped->update();
    EXPECT_EQ(moped->Wheelie, 0);
    EXPECT_EQ(moped->bikeSetting.MainBody->localRotation(), engine::Quat::identity());
}

TEST_F(Balance, RollIsForcedBackEachGroundedFrame) {
    build();
    auto* rb = mopedObj->getComponent<engine::Rigidbody>();
    rb->isKinematic = false;
    riding(0, 0);
    moped->input.accelFwd = 0;
    mopedObj->setEulerAngles({0, 40, 25});
    moped->update();
    e.runFrames(2);
    EXPECT_NEAR(engine::mathf::deltaAngle(mopedObj->eulerAngles().z, 0), 0, 0.5f);
    // Lying on its side past 90 degrees it is set on its back, at exactly 180.
    mopedObj->setEulerAngles({0, 0, 100});
    moped->update();
    EXPECT_EQ(moped->balance.flipRotate, 180);
}

// The whole ride: a moped standing still does not fall over.
TEST(RideBalance, StandingStillForTenSecondsStaysUpright) {
    engine::logtail::setQuiet(true);
    engine::Engine e(game_test::assetConfig());
    e.loadSceneNow(1);
    game::makeTrack(e.scene(), 1, false, {0, 0, 0}, engine::Quat::identity());
    e.frame();
    e.runSeconds(2.0);
    auto moped = e.scene().find("mopo");
    ASSERT_TRUE(moped);
    auto* control = moped->getComponent<game::BikeControl>();
    control->ready = 1;  // riding, whatever the start-up has reached
    moped->getComponent<engine::Rigidbody>()->constraints = 0;
    float worst = 0;
    for (int i = 0; i < 600; ++i) {
        e.frame();
        worst = std::max(worst, std::fabs(engine::mathf::deltaAngle(moped->eulerAngles().z, 0)));
    }
    EXPECT_LT(worst, 1.0f);
    EXPECT_GT(moped->position().y, -1.0f);
    engine::logtail::setQuiet(false);
}

}  // namespace
