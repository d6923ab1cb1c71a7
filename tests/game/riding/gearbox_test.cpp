// Gear changes by gearbox mode: delays, refusals, the clutch, the throttle snap and backfires.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "tests/game/riding/ride_harness.h"

namespace {

using ride_test::RideHarness;
using ride_test::RideStats;

// Drives the gear operations by hand on a moped that has been set riding and then frozen. A test
// writes revolutions, gear, neutral flag or wheelie directly, calls one operation and reads the
// fields back. Time still runs while frozen, because shifts are held off until a moment stored in
// shiftDelay; tests step the engine past it before expecting another change. Kicks are judged from
// the body's velocity after a frame has run.
class Gearbox : public RideHarness {
  protected:
    // A riding moped with its physics step stopped, so only the gear operations move values.
    game::BikeControl& frozen(int gearbox, int moped = 7, RideStats s = {100, 60, 30, 30, 20}) {
        game::BikeControl& b = ride(moped, gearbox, s);
        b.ready = 0;
        e.runSeconds(0.6);  // past any delay of the ride so far
        return b;
    }
    float now() { return static_cast<float>(e.time().timeSinceLevelLoad()); }
};

TEST_F(Gearbox, StatisticsReadFromTheRideKeysByMode) {
    struct Case {
        int mode;
        float top;  // moped 7 has 6 entries; speed key 100
        bool automaticGear;
    };
    for (const Case& c : {Case{0, 25, true}, Case{1, 100, true}, Case{2, 25, false}}) {
        // The five numbers are, in order, top speed, acceleration, the two wheelie speeds and
        // suttausvauhtia. Different values for the wheelie speeds reveal a swapped key. In modes 0
        // and 2 the expected 25 is the first-gear row: 100 / 4.
        game::BikeControl& b = ride(7, c.mode, {100, 60, 33, 44, 20});
        EXPECT_EQ(b.speedarvo, 100);
        EXPECT_EQ(b.drive.acc, 60);
        EXPECT_FLOAT_EQ(b.bikeSetting.speedWheelie, 33);
        EXPECT_FLOAT_EQ(b.bikeSetting.speedWheelie2, 44);
        EXPECT_EQ(b.gearbox.automaatti, c.mode);
        EXPECT_EQ(b.bikeSetting.automaticGear, c.automaticGear);
        EXPECT_EQ(b.suttausvauhtia, 20);
        if (c.mode != 1) {
            EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, c.top) << "mode " << c.mode;
        }
    }
}

TEST_F(Gearbox, MissingStatisticKeysGiveZeroPowerAndTopSpeed) {
    spawn(7, 2);  // no statistic keys at all
    game::BikeControl& b = bike();
    EXPECT_EQ(b.speedarvo, 0);
    EXPECT_EQ(b.drive.acc, 0);
    EXPECT_FLOAT_EQ(b.bikeSetting.bikePower, 0);
    EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, 0);
    // Gear 5 of six entries takes 20 off the acceleration, so tarkastanopeus arrives at 0 - 20 =
    // -20; nothing clamps the power at zero.
    b.gearbox.currentGear = 5;
    b.tarkastanopeus();
    EXPECT_FLOAT_EQ(b.bikeSetting.bikePower, -20);
}

TEST_F(Gearbox, UpShiftWaitsHalfASecondAndDropsTheRevolutions) {
    game::BikeControl& b = frozen(2);
    b.drive.motorRPM = 5000;
    b.ShiftUp();
    EXPECT_EQ(b.gearbox.currentGear, 2);
    EXPECT_FLOAT_EQ(b.drive.motorRPM, 3000);
    EXPECT_FLOAT_EQ(b.gearbox.shiftDelay, now() + 0.5f);
    EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, 33) << "manual: the full row";
    // Raised again so that the drop to 3000 shows up a second time, although the delay blocks the
    // gear itself.
    b.drive.motorRPM = 5000;
    b.ShiftUp();  // inside the delay: only the revolutions change
    EXPECT_EQ(b.gearbox.currentGear, 2);
    EXPECT_FLOAT_EQ(b.drive.motorRPM, 3000);
    e.runSeconds(0.52);
    b.ShiftUp();
    EXPECT_EQ(b.gearbox.currentGear, 3);
    // The top gear: no change and no new delay.
    b.gearbox.currentGear = 5;
    // The delay has to run out first; otherwise it, and not the top gear, could be what stops the
    // shift.
    e.runSeconds(0.52);
    const float delay = b.gearbox.shiftDelay;
    b.ShiftUp();
    EXPECT_EQ(b.gearbox.currentGear, 5);
    EXPECT_FLOAT_EQ(b.gearbox.shiftDelay, delay);
}

TEST_F(Gearbox, ManualDownShiftIsRefusedAtHighRevolutions) {
    game::BikeControl& b = frozen(2);
    b.gearbox.currentGear = 3;
    // 2500 is already too high for a manual down-shift. The refusal pushes the revolutions up to
    // 4500 and sets a delay of 0.1 s, shorter than the 0.5 s after an up-shift.
    b.drive.motorRPM = 2500;
    b.Wheelie = 5;
    b.ShiftDown();
    EXPECT_EQ(b.gearbox.currentGear, 3);
    EXPECT_FLOAT_EQ(b.drive.motorRPM, 4500);
    EXPECT_FLOAT_EQ(b.Wheelie, 0) << "a refusal drops the wheelie";
    EXPECT_FLOAT_EQ(b.gearbox.shiftDelay, now() + 0.1f);
    // Low revolutions remove the reason for refusal, so only the delay is left to hold third gear.
    b.drive.motorRPM = 1500;
    b.ShiftDown();  // inside the 0.1 s delay
    EXPECT_EQ(b.gearbox.currentGear, 3);
    e.runSeconds(0.12);
    b.ShiftDown();
    EXPECT_EQ(b.gearbox.currentGear, 2);
}

// Gear 0 with NeutralGear false is reverse: from first, all three modes go there directly without
// stopping in neutral. The 1000 rpm keep clear of the refusal at high revolutions.
TEST_F(Gearbox, DownFromFirstByMode) {
    struct Case {
        int mode;
        bool neutral;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}}) {
        game::BikeControl& b = frozen(c.mode);
        b.gearbox.currentGear = 1;
        b.gearbox.NeutralGear = false;
        b.drive.motorRPM = 1000;
        b.ShiftDown();
        EXPECT_EQ(b.gearbox.currentGear, 0) << "mode " << c.mode;
        EXPECT_EQ(b.gearbox.NeutralGear, c.neutral) << "mode " << c.mode;
    }
}

// Neutral and reverse share gear 0 here, so the shift shows only in the flag.
TEST_F(Gearbox, ManualNeutralGoesToReverse) {
    game::BikeControl& b = frozen(2);
    b.gearbox.currentGear = 0;
    b.gearbox.NeutralGear = true;
    b.ShiftDown();
    EXPECT_EQ(b.gearbox.currentGear, 0);
    EXPECT_FALSE(b.gearbox.NeutralGear);
}

// currentGear indexes the ratio list, so a value of -1 would read outside it. Both down-shift
// calls are repeated from the lowest slot, with a wait longer than the 0.1 s refusal delay between
// rounds.
TEST_F(Gearbox, DownShiftNeverLeavesTheGearTable) {
    game::BikeControl& b = frozen(1);
    b.gearbox.currentGear = 0;
    b.gearbox.NeutralGear = true;
    for (int i = 0; i < 3; ++i) {
        b.ShiftDown();
        b.vaihedown();
        e.runSeconds(0.12);
    }
    EXPECT_EQ(b.gearbox.currentGear, 0);
}

TEST_F(Gearbox, ModeSwitches) {
    game::BikeControl& b = frozen(2);
    // Fourth gear and neutral are set so that the calls can be told apart: automaticnow leaves
    // both alone, while manualnow returns to first gear and clears neutral.
    b.gearbox.currentGear = 4;
    b.gearbox.NeutralGear = true;
    b.automaticnow();
    EXPECT_EQ(b.gearbox.automaatti, 1);
    EXPECT_EQ(b.gearbox.currentGear, 4) << "automatic keeps the gear";
    EXPECT_TRUE(b.gearbox.NeutralGear);
    EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, 100) << "base values";
    EXPECT_FLOAT_EQ(b.gearbox.keulintavaihekerroin, 1);
    b.manualnow();
    EXPECT_EQ(b.gearbox.currentGear, 1);
    EXPECT_FALSE(b.gearbox.NeutralGear);
    EXPECT_TRUE(b.bikeSetting.automaticGear);
    EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, 25);
    // manualnow leaves automaticGear on, the setting mode 0 has; it takes manualnow2 to turn it
    // off and enter mode 2.
    b.manualnow2();
    EXPECT_FALSE(b.bikeSetting.automaticGear);
    EXPECT_EQ(b.gearbox.automaatti, 2);
}

TEST_F(Gearbox, AutomaticUpShiftTakesTheWheelieFactorOnly) {
    game::BikeControl& b = frozen(1);
    b.gearbox.currentGear = 4;
    // An up-shift asked for directly needs no revolutions: it goes through even at 0.
    b.drive.motorRPM = 0;
    b.ShiftUp();
    EXPECT_EQ(b.gearbox.currentGear, 5);
    EXPECT_FLOAT_EQ(b.gearbox.keulintavaihekerroin, 0.6f);
    EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, 100) << "power and top speed stay";
    // The shift wrote 0.6 from its own factor table and the row now overwrites it with 0.5, so the
    // order of these two calls matters.
    b.applyGearRow(b.gearbox.currentGear);  // what the shift button adds
    EXPECT_FLOAT_EQ(b.gearbox.keulintavaihekerroin, 0.5f);
}

TEST_F(Gearbox, PhysicsModeCap) {
    game::BikeControl& b = frozen(0);
    for (int r : {0, 1, 2}) {
        b.realistic = r;
        b.vaihareal();
        EXPECT_FLOAT_EQ(b.drive.maxkaasuarvo3, r == 0 ? 1.5f : 5.0f);
    }
}

// The clutch is no plain clamp: 2500 falls to 1000, yet 2000 stays as it is. Releasing it then
// depends on the revolutions: 5200 at a standstill starts the burnout, while 3000 with half
// throttle sets the shift flags and a wheelie of 10.
TEST_F(Gearbox, ClutchCapsAndKicks) {
    game::BikeControl& b = frozen(2);
    b.drive.motorRPM = 2500;
    b.kytkinta();
    EXPECT_FLOAT_EQ(b.drive.motorRPM, 1000);
    b.drive.motorRPM = 2000;
    b.kytkinta();
    EXPECT_FLOAT_EQ(b.drive.motorRPM, 2000);

    // A high-revving release starts a burnout with a kick.
    b.drive.motorRPM = 5200;
    b.Endo = 0;
    b.speed = 0;
    const float vz = body().velocity().z;
    b.paastaakytkimen();
    EXPECT_EQ(b.suttaa, 1);
    // Low revolutions with throttle: front lift.
    b.suttaa = 0;
    b.drive.motorRPM = 3000;
    b.input.accelFwd = 0.5f;
    b.paastaakytkimen();
    EXPECT_TRUE(b.shift);
    EXPECT_TRUE(b.shifting);
    EXPECT_FLOAT_EQ(b.Wheelie, 10);
    // Turns the moped's own physics step back on for one frame; the resulting velocity is compared
    // with the one noted before the first release.
    b.ready = 1;
    e.runFrames(1);
    EXPECT_GT(body().velocity().length(), std::abs(vz) + 0.5f) << "the kicks push the moped";
}

TEST_F(Gearbox, ThrottleSnapOnlyOnTheGroundInGear) {
    struct Case {
        float speed, wheelie;
        int fly;
        bool neutral, kicks;
    };
    // The first case kicks, and each of the others changes one condition of it: speed 60, a
    // wheelie of 5, in the air, or neutral. One such change is enough to stop the kick.
    for (const Case& c :
         {Case{10, 0, 0, false, true}, Case{60, 0, 0, false, false}, Case{10, 5, 0, false, false},
          Case{10, 0, 1, false, false}, Case{10, 0, 0, true, false}}) {
        game::BikeControl& b = frozen(0);
        body().setVelocity({0, 0, 0});
        // This field is set apart from the body, which stands still. With the physics step stopped
        // it keeps the value, and any velocity found afterwards comes from the kick.
        b.speed = c.speed;
        b.Wheelie = c.wheelie;
        b.flight.onflyy = c.fly;
        b.gearbox.NeutralGear = c.neutral;
        b.ottaalahot();
        e.runFrames(1);
        EXPECT_EQ(body().velocity().length() > 1, c.kicks)
            << c.speed << " " << c.wheelie << " " << c.fly << " " << c.neutral;
    }
}

TEST_F(Gearbox, BackfiresOnlyRevvingInNeutral) {
    // Over many releases in neutral above 5000 rpm pops come; at 5000 rpm or in gear never.
    game::BikeControl& b = frozen(0);
    auto* player = e.scene().find("sound1")->getComponent<engine::AudioSource>();
    ASSERT_NE(player, nullptr);
    auto releases = [&](float rpm, bool neutral) {
        int pops = 0;
        for (int i = 0; i < 20; ++i) {
            b.drive.motorRPM = rpm;
            b.gearbox.NeutralGear = neutral;
            // A release during a wheelie can shift up, so it is cleared on each pass.
            b.Wheelie = 0;
            b.loysaanyt();
            e.runSeconds(0.5);
            pops += player->isPlaying() || engine::logtail::contains("pop") ? 1 : 0;
            // Silences the player so that a sound from this pass is not counted in the next one.
            player->stop();
        }
        return pops;
    };
    EXPECT_EQ(releases(5000, true), 0);
    EXPECT_EQ(releases(5500, false), 0);
    // A nonzero start makes the reset to 0 visible after the releases. The 5001 rpm below is just
    // over the limit that 5000 did not pass.
    b.stunts.suttauslopetuslaskuri = 9;
    EXPECT_GT(releases(5001, true), 0);
    EXPECT_EQ(b.stunts.suttauslopetuslaskuri, 0);
}

// From second gear the release moves to third, whose row gives 100 / 2 = 50 as top speed.
TEST_F(Gearbox, ReleaseInAWheelieShiftsUp) {
    game::BikeControl& b = frozen(0);
    b.gearbox.currentGear = 2;
    b.Wheelie = 20;
    b.drive.motorRPM = 4000;
    b.gearbox.NeutralGear = false;
    b.loysaanyt();
    EXPECT_EQ(b.gearbox.currentGear, 3);
    EXPECT_FLOAT_EQ(b.bikeSetting.LimitForwardSpeed, 50) << "mode 0 applies the full row after";
}

}  // namespace
