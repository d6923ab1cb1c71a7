// What each real scene costs to draw at graphics levels 0 and 3, with the null renderer (the
// draw list is built and counted, nothing reaches a GPU): the generated scene loaded as the game
// loads it, its loading overlay gone and its moped standing, then one whole frame of the program
// per iteration. Counters: draw calls a frame and the budget of its level (at most 150 at level
// 0 and 400 at level 3 in the busiest scene); "overBudget" is 1 where a scene draws more, and
// "worldDraws" the share of the 3D world (the rest are the screen's widgets and texts). Args:
// build index, graphics level.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Renderer.h"

namespace {

std::unique_ptr<engine::Engine> sceneAt(int index, int level) {
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_BENCH_ASSET_DIR;
    auto e = std::make_unique<engine::Engine>(cfg);
    engine::logtail::setQuiet(true);
    e->system<engine::Renderer>().keepCounting(true);
    auto& p = e->prefs();
    p.setInt("graffat", 1);  // the level is the player's choice, not the first start's guess
    p.setInt("shadow2", level);
    p.setInt("controlinfo", 1);  // past the first ride's notes
    p.setInt("arvospeed", 60);
    p.setInt("arvoacc", 50);
    p.setInt("gearss", 1);
    e->loadSceneNow(index);
    e->runSeconds(4);  // loaded, spawned, settled and the level's details applied
    return e;
}

void BM_SceneFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    auto e = sceneAt(index, level);
    for (auto _ : state) e->runFrames(1);
    const engine::Renderer& r = e->system<engine::Renderer>();
    const int calls = r.stats().drawCalls;
    const int ui = static_cast<int>(r.lastDrawList().overlayRuns.size());
    const int budget = level == 0 ? 150 : 400;
    state.counters["drawCalls"] = calls;
    state.counters["worldDraws"] = calls - ui;  // the rest are the screen's widgets and texts
    state.counters["budget"] = budget;
    state.counters["overBudget"] = calls > budget ? 1 : 0;
    state.SetLabel(e->scene().name());
}

// The garage, the main ride, the yard, the network track, the traffic challenge, the time
// trial road, the police town and the endless series.
BENCHMARK(BM_SceneFrame)
    ->ArgsProduct({{0, 1, 3, 4, 7, 10, 17, 18}, {0, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
