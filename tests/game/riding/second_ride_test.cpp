// The second main ride (build index 4): the moped spawns at the yard's corner facing along the
// road and rides off on the garage's statistics like in the first ride.
#include <gtest/gtest.h>

#include "ride_harness.h"

namespace {

class SecondRide : public ride_test::RideHarness {};

TEST_F(SecondRide, TheMopedSpawnsAndRidesOffAlongTheYardsRoad) {
    setStats({});
    e.prefs().setInt("mopo", 3);
    e.prefs().setInt("maa", 6);
    e.loadSceneNow(4);
    for (int i = 0; i < 240 && !findMoped(); ++i) e.frame();
    ASSERT_TRUE(findMoped()) << "the ride start spawns the moped";
    game::BikeControl& b = bike();
    for (int i = 0; i < 240 && b.ready != 1; ++i) e.frame();
    ASSERT_EQ(b.ready, 1);
    e.runSeconds(0.5);
    engine::GameObject* m = findMoped();
    const engine::Vec3 start = m->position();
    const engine::Vec3 along = e.scene().find("spawnplace")->forward();
    throttle(3);
    const engine::Vec3 moved = m->position() - start;
    EXPECT_GT(moved.x * along.x + moved.z * along.z, 10) << "it rides off along its heading";
    EXPECT_LT(std::abs(moved.x * along.z - moved.z * along.x), 3) << "and stays on the road";
    EXPECT_EQ(b.ready, 1);
}

}  // namespace
