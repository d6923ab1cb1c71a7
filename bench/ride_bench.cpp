// One physics step of the ridden moped on the test track: the whole moped step (engine, drive
// train, grip, gear choice, wheels) plus the physics world. Goal: at most 25 microseconds, a
// small slice of a phone's 2 ms physics budget.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "game/common/track.h"
#include "game/riding/BikeControl.h"

static void RidePhysicsStep(benchmark::State& state) {
    engine::logtail::setQuiet(true);
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_BENCH_ASSET_DIR;
    engine::Engine e(cfg);
    e.prefs().setInt("arvospeed", 60);
    e.prefs().setInt("arvoacc", 50);
    e.prefs().setInt("gearss", 1);
    e.prefs().setFloat("frontsus7", 0.3f);
    e.prefs().setFloat("backsus7", 0.3f);
    e.prefs().setInt("mopo", 7);
    e.loadSceneNow(1);
    game::makeTrack(e.scene(), 0, false, {0, 0, 0}, engine::Quat::identity());
    e.runSeconds(2.5);  // spawned, released and settled
    auto* bike = e.scene().find("mopo")->getComponent<game::BikeControl>();
    engine::PhysicsWorld& w = engine::PhysicsWorld::of(e.scene());
    bike->accelFwd = 0.6f;
    for (auto _ : state) {
        bike->fixedUpdate();
        w.simulate(0.02f);
        w.afterSimulate();
        // Back to the start before the track's ramps, so every step is a ridden, grounded one.
        if (bike->obj().position().z > 0) bike->obj().setPosition({0, 0.4f, -150});
    }
    state.counters["speed"] = bike->speed;
}
BENCHMARK(RidePhysicsStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
