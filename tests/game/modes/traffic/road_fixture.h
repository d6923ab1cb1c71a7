#pragma once
// The endless road on its own: an empty scene with a stand-in moped (a plain object named
// "mopo" that the test moves), the road generator with the generated tile templates, and frames
// stepped with the random source's next draws queued, so each row of a draw table is pinned.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/modes/traffic/roadDestruction.h"
#include "game/modes/traffic/roadGenerate.h"
#include "game/modes/traffic/vehicleScript.h"
#include "tests/game/asset_engine.h"

namespace road_test {

// Far enough that nothing is laid while the test sets up.
inline constexpr engine::Vec3 kAway{0, 0, 100000};

class RoadTest : public game_test::RideTest {
  protected:
    RoadTest() : RideTest("ROAD_LOG") {}

    // The generator with every tile template of the traffic scenes and no side objects or
    // traffic; tests add what they look at.
    game::roadGenerate& makeGenerator() {
        mopo = e.scene().create("mopo");
        mopo->setPosition(kAway);
        gen = e.scene().create("roadgenerator")->addComponent<game::roadGenerate>();
        auto t = [](const char* n) { return engine::Template{n}; };
        gen->roadPref_Straight = t("road_straight1");
        gen->roadPrefR_Light = t("road_right1");
        gen->roadPrefL_Light = t("road_left1");
        gen->roadPrefR_Easy = t("road_right2");
        gen->roadPrefL_Easy = t("road_left2");
        gen->roadPrefR_Medium = t("road_right3");
        gen->roadPrefL_Medium = t("road_left3");
        gen->roadPrefR_Hard = t("road_right4");
        gen->roadPrefL_Hard = t("road_left4");
        gen->roadPrefR_Extreme = t("road_right5");
        gen->roadPrefL_Extreme = t("road_left5");
        gen->roadPref_Up = t("road_up1");
        gen->roadPref_Down = t("road_down1");
        gen->roadPref_LeanR = t("road_leanR1");
        gen->roadPref_LeanL = t("road_leanL1");
        gen->maxRoadHeight = 12;
        return *gen;
    }

    // The start-up: 3 s until the first tile, with the moped away so nothing follows yet.
    void startRoad() {
        e.runSeconds(3.1);
        ASSERT_EQ(gen->ready, 1);
        ASSERT_TRUE(gen->lastTile);
    }

    // One frame with the moped at the newest tile (so one is wanted) and these draws queued;
    // every queued draw must have been taken. The newest tile afterwards.
    engine::GameObject* layFrame(std::initializer_list<double> draws) {
        if (gen->lastTile) mopo->setPosition(gen->lastTile->position());
        e.random().queue(draws);
        e.frame();
        EXPECT_EQ(e.random().queued(), 0u) << "a queued draw was not taken";
        e.random().clearQueue();
        return gen->lastTile.get();
    }

    int count(const std::string& name) {
        int n = 0;
        for (auto& o : e.scene().objects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }

    game::roadGenerate* gen = nullptr;
};

}  // namespace road_test
