#pragma once
// A ride's world without a ride: the engine over the game's assets, its log kept quiet, and
// physics steps counted one by one.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "tests/game/asset_engine.h"

class WorldTest : public game_test::RideTest {
  protected:
    // The scene now running (a load replaces it).
    engine::Scene& scene() { return e.scene(); }

    // Runs frames until n more physics steps of 0.02 s have passed.
    void steps(int n) {
        const int64_t until = e.time().fixedStepCount + n;
        while (e.time().fixedStepCount < until) e.frame();
    }
};
