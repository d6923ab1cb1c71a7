// The ride statistic keys the moped on show writes: the level computation from the base
// statistics and the engine and brake levels, the variant computation, and the record's other
// key writers.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/common/keys.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

using garage_test::Garage;

// The engine level is stored as part type 2 of the moped and the brake level as type 3.
struct LevelCase {
    int moped, engineLevel, brakeLevel;
};

class LevelComputation : public ::testing::TestWithParam<LevelCase> {};

// The levels are stored before mopoa, which computes the figures as it shows the moped. For moped
// 12 at engine level 3, speed, acceleration and wheelie speed each gain 15, the wheelie figure
// gains 3, grip is 10 and the gear figure is the record's plus 1.
TEST_P(LevelComputation, ShowingAMopedWritesItsStatisticsFromItsLevels) {
    const LevelCase c = GetParam();
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.prefs().setInt(game::keys::partLevel(2, c.moped), c.engineLevel);
    g.prefs().setInt(game::keys::partLevel(3, c.moped), c.brakeLevel);
    g.open();
    g.controller().mopoa(c.moped);
    game::rendertiedot& r = g.record();
    ASSERT_EQ(r.mopo, c.moped);
    const int e = c.engineLevel;
    // Grip goes in steps: levels 0 to 2 give 0, level 3 gives 10, and level 4 and up give 30.
    const int grip = e >= 4 ? 30 : e == 3 ? 10 : 0;
    // Below level 3 the gear figure is a fixed 3 whatever the record holds; the record's own value
    // counts only from level 3 on.
    const int gearFigure = e >= 4 ? r.maxkekevaihe + 2 : e == 3 ? r.maxkekevaihe + 1 : 3;
    EXPECT_EQ(g.key("arvogrip"), grip);
    EXPECT_EQ(g.key("arvobraking"), c.brakeLevel);
    EXPECT_EQ(g.key("arvoacc"), r.acc + 5 * e);
    EXPECT_EQ(g.key("arvospeed"), r.speed + 5 * e);
    EXPECT_EQ(g.key("arvoendo"), r.endomaara);
    EXPECT_EQ(g.key("arvowheelie"), r.wheelie + e);
    EXPECT_EQ(g.key("arvomaxwheeliespeed"), r.maxwheeliespeed + 5 * e);
    // The same sum goes out under two keys, arvomaxwheeliespeed and maxkekespeed, so a change to
    // one has to be made to the other.
    EXPECT_EQ(g.key("maxkekespeed"), r.maxwheeliespeed + 5 * e);
    EXPECT_EQ(g.key("maxkekevaihe"), gearFigure);
    EXPECT_EQ(g.key("mopo"), c.moped);
    // The record keeps the levels in boughtmotor and boughtjarru after the show. The variant
    // computation reads boughtmotor too, but as a choice of gears.
    EXPECT_EQ(r.boughtmotor, e);
    EXPECT_EQ(r.boughtjarru, c.brakeLevel);
    // Keys the level computation leaves to others.
    EXPECT_FALSE(g.prefs().hasKey("arvowheeliegears"));
    EXPECT_FALSE(g.prefs().hasKey("arvodura"));
}

// The engine levels cover each step of the grip and gear figures: 0 and 1 below the first step, 3
// on it, 4 and 5 above.
INSTANTIATE_TEST_SUITE_P(Mopeds, LevelComputation,
                         ::testing::Values(LevelCase{0, 0, 0}, LevelCase{7, 1, 1},
                                           LevelCase{12, 3, 2}, LevelCase{20, 4, 3},
                                           LevelCase{31, 5, 4}));

// A record with the class defaults, on an object of the garage scene.
game::rendertiedot& bareRecord(Garage& g) {
    // This record is separate from that of the moped on the stand, so a test can set its fields
    // without touching the shown moped. The scene holds the object, so the reference must not be
    // used after the garage is gone.
    engine::GameObject* o = g.scene().create("bare");
    auto* r = o->addComponent<game::rendertiedot>();
    return *r;
}

TEST(LevelComputation, ClassDefaultsWithNoPartWriteTheBaseFigures) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    game::rendertiedot& r = bareRecord(g);
    r.lataamopontunet();
    EXPECT_EQ(g.key("arvospeed"), 60);
    EXPECT_EQ(g.key("arvoacc"), 50);
    EXPECT_EQ(g.key("arvowheelie"), 50);
    EXPECT_EQ(g.key("arvoendo"), 30);
    EXPECT_EQ(g.key("arvomaxwheeliespeed"), 40);
    EXPECT_EQ(g.key("maxkekespeed"), 40);
    EXPECT_EQ(g.key("maxkekevaihe"), 3);
    EXPECT_EQ(g.key("arvobraking"), 0);
    EXPECT_EQ(g.key("arvogrip"), 0);
}

// The last four members are the expected keys; boughtmotor selects the gears, with 0 for stock, 1
// for long and 2 for short.
struct VariantCase {
    const char* what;
    int boughtmotor;
    int maxwheeliegear;
    int speed, acc, wheelie, wheeliegears;
};

class VariantComputation : public ::testing::TestWithParam<VariantCase> {};

// The computation starts from the figures lataamopontunet leaves, here the class defaults at
// engine level 0. Unlike the level computation it also writes arvowheeliegears.
TEST_P(VariantComputation, WritesTheVariantFigures) {
    const VariantCase c = GetParam();
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    game::rendertiedot& r = bareRecord(g);
    r.lataamopontunet();     // engine level 0, as after a show
    r.totalwheeliegear = 2;  // what an earlier computation left
    // Set after the load, because showing a moped leaves its engine level in this same field.
    r.boughtmotor = c.boughtmotor;
    r.maxwheeliegear = c.maxwheeliegear;
    r.paivitamopontunet();
    EXPECT_EQ(g.key("arvospeed"), c.speed) << c.what;
    EXPECT_EQ(g.key("arvoacc"), c.acc) << c.what;
    EXPECT_EQ(g.key("arvowheelie"), c.wheelie) << c.what;
    EXPECT_EQ(g.key("arvowheeliegears"), c.wheeliegears) << c.what;
    EXPECT_EQ(g.key("arvobraking"), 2) << c.what;
    // The wheelie speed and the gear figure stay at their base values of 40 and 3 in every case;
    // the choice of gears does not reach them.
    EXPECT_EQ(g.key("arvomaxwheeliespeed"), 40) << c.what;
    EXPECT_EQ(g.key("maxkekespeed"), 40) << c.what;
    EXPECT_EQ(g.key("maxkekevaihe"), 3) << c.what;
}

// Stock gives speed 65 and acceleration 55. Long gears give 65 * 1.2 = 78 and 55 * 0.8 = 44, and
// short gears swap the factors for 52 and 66. Long lowers the wheelie gear by one and short raises
// it by one, but at the bottom (1) or the top (6) the earlier total of 2 stays. A value of 3
// matches no gears: speed and acceleration stay as stock, the wheelie figure becomes 0 and the 2
// stays again.
INSTANTIATE_TEST_SUITE_P(
    Gears, VariantComputation,
    ::testing::Values(VariantCase{"stock", 0, 6, 65, 55, 50, 6},
                      VariantCase{"long", 1, 6, 78, 44, 40, 5},
                      VariantCase{"short, wheelie gear already at the top", 2, 6, 52, 66, 60, 2},
                      VariantCase{"short", 2, 3, 52, 66, 60, 4},
                      VariantCase{"long with wheelie gear 1", 1, 1, 78, 44, 40, 2},
                      VariantCase{"engine level 3 left in the gears field", 3, 6, 65, 55, 0, 2}));

// The slider key is written by a delayed step, so it is missing right after the call and needs the
// scene to run on; 0.15 s is just past the delay.
TEST(VariantComputation, SliderFiguresFollowATenthOfASecondLater) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    game::rendertiedot& r = bareRecord(g);
    r.slider2 = 0.25f;
    r.paivitamopontunet();
    EXPECT_FALSE(g.prefs().hasKey("slider2"));
    g.seconds(0.15);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("slider2"), 0.25f);
}

// The total fields are written as they stand, with no level added. The wheelie speed key takes
// maxwheeliespeed2 here, where a show fills it from maxwheeliespeed.
TEST(RecordKeys, SavedStatisticsWriteDurabilityAndTheSecondWheelieSpeed) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    game::rendertiedot& r = bareRecord(g);
    r.totalbrake = 3;
    r.totalspeed = 70;
    r.totalacc = 61;
    r.totalwheelie = 44;
    r.totalgrip = 12;
    r.totaldurability = 90;
    r.maxwheeliespeed2 = 33;
    r.tallennastatsit();
    EXPECT_EQ(g.key("arvobraking"), 3);
    EXPECT_EQ(g.key("arvospeed"), 70);
    EXPECT_EQ(g.key("arvoacc"), 61);
    EXPECT_EQ(g.key("arvowheelie"), 44);
    EXPECT_EQ(g.key("arvogrip"), 12);
    EXPECT_EQ(g.key("arvodura"), 90);
    EXPECT_EQ(g.key("arvomaxwheeliespeed"), 33);
    EXPECT_EQ(g.key("maxkekevaihe"), 3);
}

TEST(RecordKeys, AmountsAreResetAndSavedUnderTheMopedNumberInFront) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    game::rendertiedot& r = bareRecord(g);
    // The number has to be set before the amounts are reset or saved, since it is the front of
    // each key, as in 9camshaftamount.
    r.mopo = 9;
    g.object("camshaftslider").getComponent<engine::Slider>()->setValue(0.5f);
    // The reset puts both the stored amount and the slider back to 1, so the 0.5 set just before
    // is lost.
    r.resettunes();
    EXPECT_FLOAT_EQ(g.prefs().getFloat("9camshaftamount"), 1.0f);
    EXPECT_FLOAT_EQ(g.object("camshaftslider").getComponent<engine::Slider>()->value(), 1.0f);
    g.object("airslider").getComponent<engine::Slider>()->setValue(1.5f);
    // Saving takes the amounts from the sliders: air was moved to 1.5, while nitro was left at its
    // reset value of 1.
    r.savetunes();
    EXPECT_FLOAT_EQ(g.prefs().getFloat("9airamount"), 1.5f);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("9nitroamount"), 1.0f);
}

TEST(RecordKeys, ShopTextsShowTheRecord) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    game::rendertiedot& r = bareRecord(g);
    r.paivitavarastotiedot();
    EXPECT_EQ(g.text("bikeshoptext1"), "Scooter 50cc");
    EXPECT_EQ(g.text("bikeshoptext2"), "");
    EXPECT_EQ(g.text("bikeshoptext3"), "Power: 5 Hp");
    EXPECT_EQ(g.text("bikeshoptext4"), "Top speed: 60 Km/h");
    EXPECT_EQ(g.text("bikeshoptext5"), "Weight: 5 Kg");
    EXPECT_EQ(g.text("bikeshoptext6"), "Motor: 49cc");
}

// The record is fetched again after each show, as each moped brings its own. At least three fitted
// parts are needed because a show stores the rim, tyre and exhaust levels there, and the wheelie
// gear may not exceed the number of gears.
TEST(RecordKeys, EveryMopedTemplateCarriesItsOwnNumberedRecord) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    for (int n = 0; n < 32; ++n) {
        g.controller().mopoa(n);
        game::rendertiedot& r = g.record();
        EXPECT_EQ(r.mopo, n);
        EXPECT_GT(r.prize + 1, 0);
        EXPECT_FALSE(r.namee.empty());
        EXPECT_GE(r.osatkaytossa.size(), 3u) << n;
        EXPECT_LE(r.maxwheeliegear, r.gears) << n;
        g.engine.runFrames(1);
    }
}

}  // namespace
