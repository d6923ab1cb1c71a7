// The drive train on the test track: throttle through the gears, top speed per gear, braking to
// a stop, coasting, and the moped held upright on its two wheels throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/riding/ride_harness.h"

namespace {

using ride_test::RideHarness;
using ride_test::RideStats;

// Roll of the moped in degrees, -180..180.
float roll(const engine::GameObject& o) {
    float z = o.eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

class DriveTrain : public RideHarness {
  protected:
    float worstRoll = 0;
    void watchRoll(game::BikeControl&) {
        worstRoll = std::max(worstRoll, std::fabs(roll(*findMoped())));
    }
};

TEST_F(DriveTrain, StandsStillWithoutInput) {
    game::BikeControl& b = ride(7, 1);
    const engine::Vec3 start = findMoped()->position();
    drive(5, [&](game::BikeControl& m) { watchRoll(m); });
    EXPECT_LT(worstRoll, 5);
    EXPECT_LT((findMoped()->position() - start).length(), 0.5f);
    EXPECT_LT(b.speed, 1);
    EXPECT_FLOAT_EQ(b.drive.motorRPM, b.bikeSetting.idleRPM) << "in gear at standstill: idle";
}

TEST_F(DriveTrain, AutomaticClimbsTheGearsToTheTopSpeedAndHoldsUnderIt) {
    game::BikeControl& b = ride(7, 1, {60, 50, 30, 30, 20});  // 6 entries, top speed 60
    int highestGear = b.gearbox.currentGear;
    float fastest = 0;
    bool upAboveShiftRpm = true;
    int gearBefore = b.gearbox.currentGear;
    float rpmBefore = b.drive.motorRPM;
    int sinceAir = 100;
    drive(9, [&](game::BikeControl& m) {  // the first ramp is 190 m ahead
        m.input.accelFwd = 1;
        m.input.accelBack = 0;
        watchRoll(m);
        if (m.gearbox.currentGear > gearBefore && rpmBefore <= m.bikeSetting.shiftUpRPM)
            upAboveShiftRpm = false;
        gearBefore = m.gearbox.currentGear;
        rpmBefore = m.drive.motorRPM;
        highestGear = std::max(highestGear, m.gearbox.currentGear);
        // Along the ground: bumps and landings add vertical speed that no drive gives, and a
        // hop over a bump lands with a kick forward; the frames just after one are not the drive.
        sinceAir = m.flight.onflyy == 1 ? 0 : sinceAir + 1;
        engine::Vec3 v = body().velocity();
        if (sinceAir > 30) fastest = std::max(fastest, std::hypot(v.x, v.z) * 3);
    });
    EXPECT_EQ(highestGear, 5) << "the top gear of six entries";
    EXPECT_TRUE(upAboveShiftRpm) << "every up-shift came above the shift revolutions";
    EXPECT_GT(fastest, 45);
    EXPECT_LE(fastest, 60 + 2) << "the top speed caps the drive";
    EXPECT_LT(worstRoll, 15) << "the roll is held back while riding";
    EXPECT_LE(b.drive.motorRPM, 5500);

    // Closing the throttle at speed: revolutions fall and the automatic shifts back down.
    const int topGear = b.gearbox.currentGear;
    coast(3);
    EXPECT_LT(b.gearbox.currentGear, topGear) << "falling revolutions shift down";
}

TEST_F(DriveTrain, HeldThrottleStaysInFirstAtItsTopSpeed) {
    for (int mode : {0, 2}) {
        game::BikeControl& b = ride(7, mode, {60, 50, 30, 30, 20});  // gear 1 tops at 15
        float fastest = 0;
        drive(10, [&](game::BikeControl& m) {
            m.input.accelFwd = 1;
            m.input.accelBack = 0;
            fastest = std::max(fastest, m.speed);
        });
        EXPECT_EQ(b.gearbox.currentGear, 1) << "mode " << mode;
        EXPECT_GT(fastest, 10) << "mode " << mode;
        EXPECT_LE(fastest, 15 + 1.5f) << "mode " << mode;
        EXPECT_GT(b.drive.motorRPM, b.bikeSetting.shiftUpRPM) << "mode " << mode;
        // Mode 0 shifts up once the throttle is released above the shift revolutions.
        coast(0.1);
        EXPECT_EQ(b.gearbox.currentGear, mode == 0 ? 2 : 1) << "mode " << mode;
    }
}

TEST_F(DriveTrain, FullBrakeFromSixtyStopsInAStraightLine) {
    game::BikeControl& b = ride(7, 1, {100, 60, 30, 30, 20});
    drive(3, [&](game::BikeControl& m) {
        m.input.accelFwd = m.speed < 60 ? 1.0f : 0.0f;
        m.input.accelBack = 0;
    });
    ASSERT_GE(b.speed, 55);
    const engine::Vec3 from = findMoped()->position();
    // The heading along the road: the body squats under the drive, and a pitched forward axis
    // would count the road itself as a sideways miss.
    engine::Vec3 heading = findMoped()->forward();
    heading = engine::Vec3{heading.x, 0, heading.z}.normalized();
    worstRoll = 0;
    float stoppedAfter = -1;
    engine::Vec3 stoppedAt;
    const double t0 = e.time().time;
    // A brake held at a standstill engages reverse (the gearbox takes below 1 as standing): the
    // stop is where the speed first drops under it.
    drive(8, [&](game::BikeControl& m) {
        m.input.accelFwd = 0;
        m.input.accelBack = stoppedAfter < 0 ? -1.0f : 0.0f;
        watchRoll(m);
        if (stoppedAfter < 0 && m.speed < 1) {
            stoppedAfter = static_cast<float>(e.time().time - t0);
            stoppedAt = findMoped()->position();
        }
    });
    EXPECT_GT(stoppedAfter, 0) << "stopped";
    EXPECT_LT(stoppedAfter, 6);
    const engine::Vec3 travel = stoppedAt - from;
    const float along = engine::dot(travel, heading);
    const float aside = (travel - heading * along).length();
    EXPECT_GT(along, 5);
    EXPECT_LT(aside, 0.1f * along + 0.5f) << "straight";
    EXPECT_LT(worstRoll, 15);
    for (const game::WheelComponent& w : b.wheels) EXPECT_GE(w.collider->brakeTorque, 0);
}

TEST_F(DriveTrain, CoastingKeepsRollingAndSlowsDown) {
    game::BikeControl& b = ride(7, 1, {60, 50, 30, 30, 20});
    throttle(4);
    const float atRelease = b.speed;
    const float rpmAtRelease = b.drive.motorRPM;
    ASSERT_GT(atRelease, 30);
    coast(0.5);
    // Engine braking on both wheels against the push of the revolutions: slowing, still rolling.
    EXPECT_LT(b.speed, atRelease);
    EXPECT_GT(b.speed, 0.3f * atRelease);
    EXPECT_LT(b.drive.motorRPM, rpmAtRelease);
    for (const game::WheelComponent& w : b.wheels) EXPECT_FLOAT_EQ(w.collider->brakeTorque, 3000);
}

TEST_F(DriveTrain, NothingMovesBeforeReady) {
    setStats({});
    game::BikeControl& b = spawn(7, 1);
    b.input.accelFwd = 1;
    e.runFrames(20);
    EXPECT_FLOAT_EQ(b.speed, 0);
    EXPECT_FLOAT_EQ(b.drive.motorRPM, 0);
    for (const game::WheelComponent& w : b.wheels) EXPECT_FLOAT_EQ(w.collider->motorTorque, 0);
}

TEST_F(DriveTrain, FreeRevvingPastTheCapFallsBackTo5200) {
    game::BikeControl& b = ride(7, 1);
    b.gearbox.NeutralGear = true;
    float highest = 0;
    bool fellBack = false;
    float before = b.drive.motorRPM;
    drive(1.5, [&](game::BikeControl& m) {
        m.input.accelFwd = 1;
        highest = std::max(highest, m.drive.motorRPM);
        fellBack = fellBack || (before > 5300 && m.drive.motorRPM == 5200);
        before = m.drive.motorRPM;
    });
    EXPECT_LE(highest, 5500) << "free revving is capped";
    EXPECT_GT(highest, 5300);
    EXPECT_TRUE(fellBack) << "past 5500 the revolutions drop to 5200";
}

TEST_F(DriveTrain, TheDriveTorqueFollowsTheEfficiencyTable) {
    // In gear, moving, with the drive wheel under its wanted speed: one physics step of the
    // moped adds the gear's revolutions, then hands the rear wheel curTorque x ratio x the
    // table's entry for the revolutions reached.
    game::BikeControl& b = ride(7, 2);  // manual: no gear change in between
    throttle(1.5);
    ASSERT_GT(b.speed, 1);
    ASSERT_FALSE(b.gearbox.NeutralGear);
    game::WheelComponent* rear = nullptr;
    for (game::WheelComponent& w : b.wheels)
        if (w.drive) rear = &w;
    ASSERT_NE(rear, nullptr);
    const float g = b.bikeSetting.gears[static_cast<size_t>(b.gearbox.currentGear)];
    const float rise = g * 1.2f * 7.01f;
    for (float start : {800.0f, 1990.0f, 2600.0f, 4100.0f, 5000.0f, 5480.0f}) {
        SCOPED_TRACE(start);
        b.drive.motorRPM = start;
        b.drive.wantedRPM = 1e6f;
        b.input.accelFwd = 1;
        b.input.accelBack = 0;
        rear->collider->motorTorque = 0;
        b.fixedUpdate();
        const float rpm = start + rise > 5500 ? 5200.0f : start + rise;
        EXPECT_NEAR(b.drive.motorRPM, rpm, 0.5f);
        const size_t entry = std::min(static_cast<size_t>(rpm / b.drive.efficiencyTableStep),
                                      b.drive.efficiencyTable.size() - 1);
        EXPECT_NEAR(rear->collider->motorTorque, b.drive.curTorque * g * b.drive.efficiencyTable[entry],
                    1e-3f * b.drive.curTorque * g);
    }
}

}  // namespace
