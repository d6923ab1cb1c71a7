// One physics step of the dyno body on a ground of 2,000 triangles, with 0, 20 and 100 other
// dynamic boxes resting about it. The body's own step (two wheels, one body) should stay under
// 25 microseconds; the cost should grow linearly with the boxes.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/dyno_rig.h"
#include "engine/physics/physics_world.h"

using namespace engine;

static void PhysicsStep(benchmark::State& state) {
    EngineConfig cfg;
    cfg.assetDir = "assets";
    Engine e(cfg);
    DynoOptions o;
    o.groundTriangles = 2000;
    o.groundSize = 200;
    DynoRig rig = buildDyno(e.scene(), o);
    int boxes = int(state.range(0));
    for (int i = 0; i < boxes; ++i) {
        GameObject* b = e.scene().create("box");
        b->setPosition(
            {float(i % 10) * 2 - 9, 0.5f + float(i / 10) * 0.01f, float(i / 10) * 2 + 5});
        b->addComponent<BoxCollider>();
        b->addComponent<Rigidbody>()->canSleep = false;
    }
    PhysicsWorld& w = PhysicsWorld::of(e.scene());
    for (int i = 0; i < 100; ++i) w.simulate(0.02f);  // settle first
    rig.rear->motorTorque = 500;
    for (auto _ : state) {
        w.simulate(0.02f);
        w.afterSimulate();
    }
    state.counters["bodies"] = boxes + 1;
}
BENCHMARK(PhysicsStep)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
