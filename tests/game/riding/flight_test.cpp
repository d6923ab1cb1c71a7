// Flight: a drop from height is measured as a jump and the longest kept; a reset in the air
// stores no jump; the air attitude lowers the wheelie and gives flip permission.
#include <gtest/gtest.h>

#include "stunt_fixture.h"

namespace {

using ride_test::StuntRide;

class Flight : public StuntRide {
  protected:
    // Lifts the moped by `height` and lets it fly forward until it is down again.
    void jump(float height, float forward = 10) {
        engine::GameObject& m = *findMoped();
        m.setPosition(m.position() + engine::Vec3{0, height, 0});
        body().setVelocity(m.forward() * forward);
        for (int i = 0; i < 30 && bike().flight.onflyy == 0; ++i) e.frame();
        for (int i = 0; i < 300 && bike().flight.onflyy == 1; ++i) e.frame();
    }
};

TEST_F(Flight, DropIsMeasuredAndTheLongestStored) {
    game::BikeControl& b = ride();
    jump(3);
    EXPECT_EQ(b.flight.onflyy, 0);
    const float first = prefFloat("hyppyennatys");
    EXPECT_GT(first, 2.0f);
    EXPECT_FLOAT_EQ(b.hyppyennatys, first);
    EXPECT_TRUE(engine::logtail::contains("pituus:"));
    e.runSeconds(2.0);
    EXPECT_EQ(b.flight.oliilmassa, 0) << "kaviilmas clears the flag after a landing";
    e.runSeconds(1.0);
    jump(1, 2);
    EXPECT_FLOAT_EQ(prefFloat("hyppyennatys"), first) << "a shorter jump keeps the record";
}

TEST_F(Flight, ResetInTheAirStoresNoJump) {
    game::BikeControl& b = ride();
    engine::GameObject& m = *findMoped();
    m.setPosition(m.position() + engine::Vec3{0, 4, 60});
    for (int i = 0; i < 30 && b.flight.onflyy == 0; ++i) e.frame();
    ASSERT_EQ(b.flight.onflyy, 1);
    b.nollaa();
    e.runSeconds(2.0);
    EXPECT_LT(prefFloat("hyppyennatys"), 1.0f) << "no jump from the old track to the spawn point";
}

TEST_F(Flight, AirAttitudeLowersTheWheelieAndAllowsFlips) {
    game::BikeControl& b = ride();
    engine::GameObject& m = *findMoped();
    m.setPosition(m.position() + engine::Vec3{0, 8, 0});
    for (int i = 0; i < 30 && b.flight.onflyy == 0; ++i) e.frame();
    ASSERT_EQ(b.flight.onflyy, 1);
    b.Wheelie = 30;
    b.input.kallistusarvo2 = -0.5f;
    b.flight.airAttitude(b);
    EXPECT_FLOAT_EQ(b.Wheelie, 29.9f);
    EXPECT_EQ(b.flight.pyorii, 1);
    b.input.kallistusarvo2 = 0.5f;
    b.flight.airAttitude(b);
    EXPECT_EQ(b.flight.pyorii, -1);
}

}  // namespace
