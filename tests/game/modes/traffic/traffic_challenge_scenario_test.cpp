// The traffic challenge played through: launched from the garage's levels window, level 0
// ridden headless at full throttle up the right-hand lane to its goal distance, then on to the
// next level by the next-challenge button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/traffic/distanceCounter.h"
#include "game/modes/traffic/roadGenerate.h"
#include "game/riding/BikeControl.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using engine::Vec3;

constexpr int kChallengeScene = 7;

// Scene objects are looked up again on each call and not kept, because the test passes through
// scene loads and a pointer from an earlier scene must not be used in the next.
class TrafficChallenge : public ::testing::Test {
  protected:
    engine::Scene& scene() { return m.engine.scene(); }
    engine::GameObject* moped() { return scene().find("mopo").get(); }
    game::distanceCounter* counter() { return scene().findComponent<game::distanceCounter>(); }

    // The next waypoint of the right-hand lane ahead of the moped.
    engine::GameObject* nextWaypoint(engine::GameObject& at) {
        engine::GameObject* best = nullptr;
        float bestD = 1e9f;
        for (engine::GameObject* w : scene().findAll("laneR1")) {
            // Measured in the moped's own frame, so waypoints behind it or less than 4 ahead are
            // skipped. Without this the nearest one would often be the one just passed, and the
            // steering would turn back toward it. With none left the result is null and the caller
            // steers straight.
            if (at.inverseTransformPoint(w->position()).z < 4) continue;
            const float d = engine::distance(w->position(), at.position());
            if (d < bestD) {
                bestD = d;
                best = w;
            }
        }
        return best;
    }

    menu_test::Menus m;
};

TEST_F(TrafficChallenge, LevelZeroIsWonByTheFirstMopedAndTheNextLevelFollows) {
    m.prefs().setInt("mopo", 0);
    m.prefs().setInt("challenge", 0);
    m.prefs().setInt("gearss", 1);  // the automatic gearbox
    m.openGarage();
    m.click("launch311315");
    m.engine.runFrames(1);
    ASSERT_EQ(scene().buildIndex(), kChallengeScene);
    // A clear road: the scoring is under test here, not the overtaking.
    auto* gen = scene().findComponent<game::roadGenerate>();
    ASSERT_NE(gen, nullptr);
    // Switched off before the moped is there and the ride starts.
    gen->traffic = 0;
    for (int i = 0; i < 240 && !moped(); ++i) m.engine.frame();
    ASSERT_TRUE(moped());
    game::distanceCounter* dc = counter();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->goal, 500);

    // A limit in engine time, so a ride that never reaches the goal fails instead of looping
    // forever.
    const double end = m.engine.time().time + 70;
    // A ready of 0 ends the ride, but in the first 2 seconds it does not count as the finish.
    while (dc->ready != 0 || m.engine.time().time < 2) {
        ASSERT_LT(m.engine.time().time, end) << "the goal was not reached, at " << dc->passedDistance;
        engine::GameObject* at = moped();
        ASSERT_TRUE(at);
        game::BikeControl& b = *at->getComponent<game::BikeControl>();
        ASSERT_EQ(dc->loppu, 0) << "the clock ran out at " << dc->passedDistance << " m";
        float steer = 0;
        if (engine::GameObject* wp = nextWaypoint(*at)) {
            const Vec3 d = at->inverseTransformPoint(wp->position());
            // The angle to the waypoint in degrees, with full lean from 15 degrees on. A waypoint
            // 1 to the right and 10 ahead is at about 5.7 degrees, which gives 0.38.
            steer = std::clamp(std::atan2(d.x, d.z) * 57.3f / 15.0f, -1.0f, 1.0f);
        }
        b.input.kallistusarvo = steer;
        b.input.accelFwd = 1;
        b.input.accelBack = 0;
        m.engine.frame();
    }
    // With a goal of 500 the count stops at 501, one past it.
    EXPECT_EQ(dc->passedDistance, 501);
    EXPECT_GE(m.prefs().getInt("challengeranking0"), 1);
    EXPECT_EQ(m.prefs().getInt("unlockedchallenge1"), 1);
    // The win itself already selects level 1, before the button is clicked.
    EXPECT_EQ(m.prefs().getInt("challenge"), 1);
    EXPECT_EQ(scene().find("goalwindow")->localPosition(), Vec3(0, 0, 0));
    EXPECT_NE(scene().find("leveltext")->getComponent<engine::Text>()->text.find("Level 1 Completed"),
              std::string::npos);
    // The stars are counted only after this wait, and as many must be lit as the stored ranking
    // says.
    m.engine.runSeconds(2);
    int lit = 0;
    for (const char* s : {"star0", "star1", "star2"})
        lit += scene().find(s)->getComponent<engine::Image>()->sprite.name == "star";
    EXPECT_EQ(lit, m.prefs().getInt("challengeranking0"));
    EXPECT_LT(moped()->getComponent<engine::Rigidbody>()->velocity().length(), 0.5f)
        << "the moped is stopped";

    m.click("nextchallenge");
    m.engine.runFrames(1);
    ASSERT_EQ(scene().buildIndex(), kChallengeScene);
    m.engine.runFrames(2);
    // Fetched anew: dc belongs to the scene that the click replaced.
    ASSERT_NE(counter(), nullptr);
    EXPECT_EQ(counter()->challengelevelis, 1);
    EXPECT_EQ(counter()->goal, 510);
}

}  // namespace
