// Stunt payouts in the ride scene: wheelies and stoppies by length and level, the records, the
// burnout end (also one that never moved), pivot and circle rewards and the honest wallet.
#include <gtest/gtest.h>

#include "game/ridestart/bikespawn.h"
#include "stunt_fixture.h"

namespace {

using ride_test::StuntRide;

// A wheelie of length m ends in the step the angle comes down.
void endWheelie(game::BikeControl& b, float m) {
    // Sets up the end of a wheelie by hand: m as the length so far, the flag that one is under
    // way, and the angle at zero. Scoring is then called directly, so no physics step can change
    // the length before it is paid.
    b.stunts.mytime = m;
    b.stunts.eturengasoliylhaal = 1;
    b.Wheelie = 0;
    b.stunts.wheelieScoring(b);
}

struct WheelieCase {
    float m;
    int level;
    int coins;      // paid onto the wallet
    int exp;        // experience the calculator stored
    int coinSound;  // plays of the coin sound
    int praise;     // praise popups
};

// Each case gets a fresh ride, so the stored experience and wheelie total can be compared with one
// wheelie's values instead of differences.
class WheeliePayout : public StuntRide, public ::testing::WithParamInterface<WheelieCase> {};

TEST_P(WheeliePayout, PaysCoinsExperienceAndPraiseByLength) {
    const WheelieCase& c = GetParam();
    game::BikeControl& b = ride();
    e.prefs().setInt("coins", 1000);
    b.mylevel = c.level;
    // The recorder counts from the start of the test, so sounds played before the payout are
    // subtracted.
    const int soundsBefore = plays("coin");
    endWheelie(b, c.m);
    e.frame();
    EXPECT_EQ(prefInt("coins"), 1000 + c.coins);
    EXPECT_EQ(b.coins, 1000 + c.coins);
    // Experience is 20 per unit of length and ignores the level: 50 gives 1000 at level 3, and
    // 100.5 gives 2010 although only 100 coins are paid.
    EXPECT_EQ(prefInt("exp"), c.exp);
    EXPECT_EQ(plays("coin") - soundsBefore, c.coinSound);
    EXPECT_EQ(static_cast<int>(e.scene().findAll("kehu").size()), c.praise);
    EXPECT_FLOAT_EQ(b.stunts.roundmytime, c.m);
    EXPECT_FLOAT_EQ(prefFloat("totalwheelie"), c.m);
    // Length and flag are both cleared by the payout, otherwise the next step could pay the same
    // wheelie again.
    EXPECT_EQ(b.stunts.mytime, 0);
    EXPECT_EQ(b.stunts.eturengasoliylhaal, 0);
}

// The last two rows pin the praise limit as strictly above 100. The first two lie on either side
// of the coin sound's limit without fixing its exact value.
INSTANTIATE_TEST_SUITE_P(
    Lengths, WheeliePayout,
    ::testing::Values(WheelieCase{8, 0, 8, 160, 0, 0},         // short: paid silently
                      WheelieCase{50, 3, 65, 1000, 1, 0},      // level raises the coins
                      WheelieCase{100, 0, 100, 2000, 1, 0},    // 100 is no praise yet
                      WheelieCase{100.5f, 0, 100, 2010, 1, 1}  // just past: "Ok!"
                      ));

TEST_F(StuntRide, LongerWheelieRaisesTheRecordWithAPopup) {
    game::BikeControl& b = ride();
    endWheelie(b, 40);
    EXPECT_FLOAT_EQ(prefFloat("myrecord"), 40);
    endWheelie(b, 30);
    EXPECT_FLOAT_EQ(prefFloat("myrecord"), 40) << "a shorter wheelie keeps the record";
    endWheelie(b, 60);
    EXPECT_FLOAT_EQ(b.myrecord, 60);
    EXPECT_FLOAT_EQ(prefFloat("myrecord"), 60);
    EXPECT_FLOAT_EQ(b.stunts.roundlongestmytime, 60);
}

TEST_F(StuntRide, TopGearWheelieFromFirstPaysTheBonus) {
    game::BikeControl& b = ride();
    e.prefs().setInt("coins", 0);
    b.mylevel = 0;
    b.stunts.mytime = 20;
    b.stunts.eturengasoliylhaal = 1;
    b.stunts.alkukeulintavaihe = 1;
    // The last index follows the moped's own gear list. No frame runs before scoring, so the
    // gearbox cannot shift away from it.
    b.gearbox.currentGear = static_cast<int>(b.bikeSetting.gears.size()) - 1;
    b.Wheelie = 0;
    b.stunts.wheelieScoring(b);
    // A length of 20 at level 0 pays 20, and the bonus adds 500.
    EXPECT_EQ(prefInt("coins"), 520);
    EXPECT_FLOAT_EQ(b.roundcoins, 520);
}

TEST_F(StuntRide, StoppieEndPaysWithTheTrickFactorAndKeepsTheRecord) {
    game::BikeControl& b = ride();
    e.prefs().setInt("coins", 0);
    b.stunts.mytime2 = 10;
    b.stunts.takaengasoliylhaal = 1;
    b.stunts.howmanytrick = 1;
    b.Endo = 0;
    b.stunts.stoppieScoring(b);
    EXPECT_EQ(prefInt("coins"), 298);  // 10 x 14.9 x 2
    // The round's sum takes the 149 before the trick factor, while the wallet gets the doubled
    // 298.
    EXPECT_FLOAT_EQ(b.roundcoins, 149);
    EXPECT_FLOAT_EQ(prefFloat("myrecord2"), 10);
    EXPECT_EQ(prefInt("exp"), 500);
    EXPECT_EQ(spawner().coins, 298);
}

TEST_F(StuntRide, StoppieTieRoundsToEven) {
    game::BikeControl& b = ride();
    e.prefs().setInt("coins", 0);
    // The length is chosen so that the payout is 84.5, midway between two whole numbers. Rounding
    // halves up would give 85.
    b.stunts.mytime2 = 84.5f / 14.9f;
    b.stunts.takaengasoliylhaal = 1;
    b.Endo = 0;
    b.stunts.stoppieScoring(b);
    EXPECT_EQ(prefInt("coins"), 84);
}

TEST_F(StuntRide, BurnoutPaysOnTheTwentyFirstReleasedStep) {
    game::BikeControl& b = ride();
    e.prefs().setInt("coins", 0);
    b.suttaa = 1;
    b.stunts.suttauslaskuri = 3;
    b.stunts.suttauslaskuri2 = 10;
    b.input.accelFwd = 0;
    // Each call stands for one physics step with the throttle closed, and the burnout must survive
    // the first 20.
    for (int i = 0; i < 20; ++i) b.stunts.burnoutEnd(b);
    EXPECT_EQ(b.suttaa, 1);
    b.stunts.burnoutEnd(b);
    EXPECT_EQ(b.suttaa, 0);
    EXPECT_EQ(prefInt("coins"), 29);
    EXPECT_FLOAT_EQ(b.roundcoins, 5);
    EXPECT_FLOAT_EQ(b.stunts.roundmytime3, 10);
    EXPECT_FLOAT_EQ(b.drive.slip, 0.4f);
}

TEST_F(StuntRide, BurnoutOnTheSpotEndsWithoutPayout) {
    game::BikeControl& b = ride();
    e.prefs().setInt("coins", 0);
    b.suttaa = 1;
    b.stunts.suttauslaskuri = 0;
    b.stunts.suttauslaskuri2 = 4;  // the wheels spun, the moped never moved
    // Starts above zero so that the reset checked below is visible. The spin rewards count in this
    // same field, so a leftover would bring their payout early.
    b.stunts.laskeekiekkaa = 30;
    b.input.accelFwd = 0;
    for (int i = 0; i < 21; ++i) b.stunts.burnoutEnd(b);
    EXPECT_EQ(b.suttaa, 0);
    EXPECT_FLOAT_EQ(b.drive.slip, 0.4f);
    EXPECT_EQ(b.stunts.suttauslaskuri, 0);
    EXPECT_EQ(b.stunts.suttauslaskuri2, 0);
    EXPECT_EQ(b.stunts.laskeekiekkaa, 0);
    EXPECT_EQ(b.stunts.suttauslopetuslaskuri, 0);
    EXPECT_EQ(prefInt("coins"), 0);
    EXPECT_EQ(b.roundcoins, 0);
}

TEST_F(StuntRide, FullSteeringPaysCircleWheelieAndPivot) {
    game::BikeControl& b = ride();
    e.prefs().setInt("coins", 0);
    // A raised front with Endo at zero selects the circle wheelie; swapping the two values further
    // down selects the pivot. The steering stays at full lock for both.
    b.Wheelie = 20;
    b.Endo = 0;
    b.balance.steer = 1;
    for (int i = 0; i < 200; ++i) b.stunts.spinScoring(b);
    EXPECT_EQ(prefInt("coins"), 0);
    b.stunts.spinScoring(b);
    EXPECT_EQ(prefInt("coins"), 500) << "circle wheelie after 201 steps";
    b.Wheelie = 0;
    b.Endo = 50;
    b.speed = 30;  // the pivot zone doubles the sum
    // Clears the step count shared by both rewards, so the 61 steps belong to the pivot alone.
    b.stunts.laskeekiekkaa = 0;
    for (int i = 0; i < 60; ++i) b.stunts.spinScoring(b);
    EXPECT_EQ(prefInt("coins"), 500);
    b.stunts.spinScoring(b);
    EXPECT_EQ(prefInt("coins"), 1000) << "pivot after 61 steps";
}

TEST_F(StuntRide, GrantsAddToTheWalletAsStoredNow) {
    game::BikeControl& b = ride();
    b.mylevel = 0;
    e.prefs().setInt("coins", 100);
    b.coins = 100;
    // A rewarded video pays during the ride, outside this component.
    e.prefs().setInt("coins", 600);
    // The moped still remembers 100 coins while the store holds 600. Paying 20 from memory would
    // leave 120 and lose the reward; 620 shows the stored value was used.
    endWheelie(b, 20);
    EXPECT_EQ(prefInt("coins"), 620);
    b.tailosuunyt();
    EXPECT_EQ(prefInt("coins"), 1120);
    // Adds 700 for the argument 2, on top of the 1120 left by the grant before it.
    b.taskicoineja(2);
    EXPECT_EQ(prefInt("coins"), 1820);
    b.roundcoins = 12.5f;
    b.palkitse();
    // The round's 12.5 adds 12 whole coins, so the half is not rounded up.
    EXPECT_EQ(prefInt("coins"), 1832);
    b.palkitse2();
    EXPECT_EQ(prefInt("coins"), 21832);
}

}  // namespace
