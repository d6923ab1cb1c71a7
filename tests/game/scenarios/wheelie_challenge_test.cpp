// A wheelie challenge ridden headless on the map-2 track: the moped rides through the start
// trigger, lifts its front within the arming window and holds the wheelie to the checkpoint.
#include <gtest/gtest.h>

#include "game/common/track.h"
#include "game/modes/challenge/haaste0.h"
#include "tests/game/riding/ride_harness.h"

namespace {

class WheelieChallenge : public ride_test::RideHarness {};

TEST_F(WheelieChallenge, OneLevelRiddenToItsCheckpoint) {
    setStats({});
    e.prefs().setInt("maa", 2);
    e.prefs().setInt("haaste0level", 0);
    e.prefs().setInt("mopo", 0);
    e.prefs().setInt("gearss", 1);
    e.loadSceneNow(1);
    game::makeTrack(e.scene(), 2, false, {0, 0, 0}, engine::Quat::identity());
    for (int i = 0; i < 240 && !(findMoped() && bike().ready == 1); ++i) e.frame();
    ASSERT_TRUE(findMoped());
    const int coins = e.prefs().getInt("coins");
    bool spawned = false;
    for (int i = 0; i < 900 && findMoped()->position().z < -35; ++i) {
        auto& b = bike();
        b.input.accelFwd = 1;
        // The rider's wheelie as the balance step holds it, from the start trigger on.
        if (findMoped()->position().z > -127) b.Wheelie = 15;
        e.frame();
        spawned = spawned || e.scene().find("checkpointwheelie");
    }
    EXPECT_TRUE(spawned) << "the start trigger spawned the checkpoint";
    EXPECT_GT(findMoped()->position().z, -36);
    EXPECT_FALSE(e.scene().find("checkpointwheelie"));
    EXPECT_EQ(e.prefs().getInt("haaste0level"), 1);
    EXPECT_EQ(e.prefs().getInt("coins"), coins + 1500);
    auto* challenge = e.scene().find("haaste0")->getComponent<game::haaste0>();
    EXPECT_EQ(challenge->ready, 0);
}

}  // namespace
