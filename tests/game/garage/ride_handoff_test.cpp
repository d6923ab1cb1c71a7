// The ride reads what the garage wrote: a moped shown on the stand, then the main ride.
#include <gtest/gtest.h>

#include "game/common/keys.h"
#include "game/riding/BikeControl.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

using garage_test::Garage;

TEST(RideHandoff, TheRiddenMopedTakesTheFiguresOfTheLastShow) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.prefs().setInt(game::keys::partLevel(2, 14), 3);
    g.open();
    g.controller().mopoa(14);
    const int speed = g.key("arvospeed");
    const int acc = g.key("arvoacc");
    const int wheelie = g.key("arvowheelie");
    const int endo = g.key("arvoendo");
    ASSERT_EQ(speed, g.record().speed + 15);

    g.engine.loadSceneNow(1);
    g.seconds(1.5);
    engine::GameObject& ride = g.object("mopo");
    auto* bike = ride.getComponent<game::BikeControl>();
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->speedarvo, speed);
    EXPECT_EQ(bike->drive.acc, acc);
    EXPECT_FLOAT_EQ(bike->bikeSetting.speedWheelie, static_cast<float>(wheelie));
    EXPECT_FLOAT_EQ(bike->bikeSetting.speedWheelie2, static_cast<float>(endo));
    EXPECT_EQ(bike->maxkekevaihe, g.key("maxkekevaihe"));
    EXPECT_EQ(bike->maxkekespeed, g.key("maxkekespeed"));
    // The first gear's figures are built on the garage's power and top speed.
    bike->applyGearRow(1);
    EXPECT_LE(bike->bikeSetting.LimitForwardSpeed, static_cast<float>(speed));
    EXPECT_GT(bike->bikeSetting.LimitForwardSpeed, 0);
}

}  // namespace
