// What each real scene costs to draw at graphics levels 0 and 3, with the null renderer (the
// draw list is built and counted, nothing reaches a GPU): the generated scene loaded as the game
// loads it, its loading overlay gone and its moped standing, then one whole frame of the program
// per iteration. Counters: draw calls a frame and the budget of its level (at most 150 at level
// 0 and 400 at level 3 in the busiest scene); "overBudget" is 1 where a scene draws more, and
// "worldDraws" the share of the 3D world (the rest are the screen's widgets and texts). Args:
// build index, graphics level.
// BM_SceneFrameWithoutScreen: the same frame with the scene's canvases switched off, so what the
// screen's widgets and texts cost shows as the difference.
// BM_GarageToRide: the switch from a settled garage to the main ride, as the Play button makes
// it: the ride scene replaces the garage and runs its first frame (time per switch; the way
// back to the garage between switches is not counted). Goal: at most 3 times the same switch in
// a build of the game before its look (bench/look_against.sh builds one and runs both).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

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

void BM_SceneFrameWithoutScreen(benchmark::State& state) {
    auto e = sceneAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (engine::Canvas* c : e->scene().findComponents<engine::Canvas>()) c->obj().setActive(false);
    e->runFrames(1);
    for (auto _ : state) e->runFrames(1);
    state.counters["drawCalls"] = e->system<engine::Renderer>().stats().drawCalls;
    state.SetLabel(e->scene().name());
}
BENCHMARK(BM_SceneFrameWithoutScreen)
    ->ArgsProduct({{0, 1, 17}, {0, 3}})
    ->Unit(benchmark::kMicrosecond);

void BM_GarageToRide(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto e = sceneAt(0, level);
    double first = -1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e->loadSceneNow(1);
        e->runFrames(1);
        if (first < 0) state.SetLabel(e->scene().name());
        if (first < 0)
            first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        state.PauseTiming();
        e->loadSceneNow(0);
        e->runSeconds(1.5);  // the garage settled again: its moped on the stand
        state.ResumeTiming();
    }
    state.counters["firstSwitchMs"] = first;  // the first switch, with nothing of the ride kept
}

// Each switch is followed by a garage settling untimed: a fixed count keeps the run short.
BENCHMARK(BM_GarageToRide)->Arg(0)->Arg(3)->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
