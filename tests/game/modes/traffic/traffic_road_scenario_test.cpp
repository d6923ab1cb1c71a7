// A minute on the packet series' endless road, headless: the moped rides up its right-hand lane
// at a traffic-safe pace, steered toward the lane's next waypoint ahead. The road always reaches
// far ahead, tiles go once more than 300 behind, cars keep to their lanes and leave behind, the
// moped never runs out of road, and the HUD's distance bar fills as it goes.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/modes/traffic/roadDestruction.h"
#include "game/modes/traffic/roadGenerate.h"
#include "game/modes/traffic/vehicleScript.h"
#include "tests/game/riding/ride_harness.h"

namespace {

using engine::Vec3;

constexpr int kPacketSeries = 18;
// Above speed 30 a car contact harms the moped.
constexpr float kPace = 27;

const std::map<std::string, float> kLaneX = {
    {"laneL1", -5}, {"laneL2", -1}, {"laneR1", 3}, {"laneR2", 7}};

class TrafficRoadScenario : public ride_test::RideHarness {
  protected:
    game::BikeControl& rideRoad() {
        setStats({});
        e.prefs().setInt("mopo", 0);
        e.prefs().setInt("gearss", 1);
        e.loadSceneNow(kPacketSeries);
        for (int i = 0; i < 240 && !findMoped(); ++i) e.frame();
        if (!findMoped()) throw engine::MissingObject("no moped spawned");
        for (int i = 0; i < 240 && bike().ready != 1; ++i) e.frame();
        return bike();
    }

    // The next waypoint of the right-hand lane ahead of the moped.
    engine::GameObject* nextWaypoint(engine::GameObject& moped) {
        engine::GameObject* best = nullptr;
        float bestD = 1e9f;
        for (engine::GameObject* w : e.scene().findAll("laneR1")) {
            const Vec3 d = moped.inverseTransformPoint(w->position());
            if (d.z < 4) continue;
            const float dist = engine::distance(w->position(), moped.position());
            if (dist < bestD) {
                bestD = dist;
                best = w;
            }
        }
        return best;
    }
};

TEST_F(TrafficRoadScenario, AMinuteOnTheEndlessRoad) {
    game::BikeControl& b = rideRoad();
    auto* gen = e.scene().findComponent<game::roadGenerate>();
    ASSERT_NE(gen, nullptr);
    engine::GameObject* moped = findMoped();
    const Vec3 start = moped->position();

    std::set<const engine::GameObject*> carsSeen, carsNow;
    std::map<const engine::GameObject*, double> carBorn;
    float maxSpeed = 0;
    int checks = 0;
    const double end = e.time().time + 60;
    while (e.time().time < end) {
        // The rider's input, written before each frame as the camera would.
        engine::GameObject* wp = nextWaypoint(*moped);
        float steer = 0;
        if (wp) {
            const Vec3 d = moped->inverseTransformPoint(wp->position());
            steer = std::clamp(std::atan2(d.x, d.z) * 57.3f / 15.0f, -1.0f, 1.0f);
        }
        b.input.kallistusarvo = steer;
        b.input.accelFwd = std::clamp((kPace - b.speed) / 4, 0.0f, 1.0f);
        b.input.accelBack = b.speed > kPace + 2 ? -1.0f : 0.0f;
        e.frame();
        maxSpeed = std::max(maxSpeed, b.speed);
        ASSERT_EQ(b.ready, 1) << "the moped rides on at " << e.time().time;
        ASSERT_GT(moped->position().y, -30) << "the moped fell off the road";

        if (e.time().frameCount % 30 != 0) continue;
        ++checks;
        const Vec3 at = moped->position();
        const double now = e.time().time;
        // The road reaches ahead (from a few seconds in: the first tile comes at 3 s).
        if (now > 6) {
            ASSERT_TRUE(gen->lastTile) << "the road ended at " << now;
            EXPECT_GT(gen->lastTile->position().z - at.z, 400) << "at " << now;
        }
        for (auto* t : e.scene().findComponents<game::roadDestruction>()) {
            const Vec3 p = t->gameObject()->position();
            if (p.z < at.z) {
                EXPECT_LE(engine::distance(p, at), 301) << "a tile stayed behind at " << now;
            }
        }
        carsNow.clear();
        for (auto* c : e.scene().findComponents<game::vehicleScript>()) {
            const engine::GameObject* o = c->gameObject();
            if (o->destroyed()) continue;
            carsNow.insert(o);
            if (carsSeen.insert(o).second) carBorn[o] = now;
            const Vec3 p = o->position();
            if (now - carBorn[o] > 3) {
                EXPECT_NEAR(p.x, kLaneX.at(c->nameWP_GO), 1.5f)
                    << c->nameWP_GO << " car off its lane at " << now << ", z " << p.z;
            }
            if (p.z < at.z) {
                EXPECT_LE(engine::distance(p, at), 301) << "a car stayed behind at " << now;
            }
        }
    }
    EXPECT_GT(checks, 100);
    EXPECT_LE(maxSpeed, 30.5f) << "a traffic-safe pace";
    EXPECT_GT(moped->position().z - start.z, 350) << "it rode up the road";
    int gone = 0;
    for (const engine::GameObject* c : carsSeen) gone += carsNow.count(c) ? 0 : 1;
    EXPECT_GT(carsSeen.size(), 5u) << "traffic came";
    EXPECT_GT(gone, 0) << "cars left behind the moped";
    // The HUD's distance bar shows how far it came: its fill follows the bar's value.
    auto bar = e.scene().find("distanceslider");
    ASSERT_TRUE(bar);
    auto* slider = bar->getComponent<engine::Slider>();
    ASSERT_TRUE(slider && slider->fill);
    EXPECT_GT(slider->normalizedValue(), 0);
    EXPECT_NEAR(slider->fill->getComponent<engine::Image>()->fillAmount,
                slider->normalizedValue(), 1e-4f);
}

}  // namespace
