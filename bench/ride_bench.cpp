// The ride of scene 1 on the test track, throttle held.
// RidePhysicsStep: one physics step of the moped alone (the whole moped step, engine, drive
// train, grip, gear choice, wheels, plus the physics world); goal at most 25 microseconds.
// RideWholeProgramPerStep: whole headless frames of the program (input, UI, camera, rider,
// sound, physics, the null renderer) per physics step; goal at most 3 times the moped's step.
// RideFrame/0 and /1: one headless frame of the ride alone, and with 2,000 static props and
// 200 inactive objects more; goal at most 1.5 times the ride alone. Each ratio is printed at
// the end of the run.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/math/quat.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/common/track.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace {

struct Ride {
    engine::Engine e{[] {
        engine::EngineConfig cfg;
        cfg.assetDir = GAME_BENCH_ASSET_DIR;
        return cfg;
    }()};
    game::BikeControl* bike = nullptr;

    Ride() {
        engine::logtail::setQuiet(true);
        e.system<engine::Renderer>();  // the null renderer, as the headless program has
        e.prefs().setInt("arvospeed", 60);
        e.prefs().setInt("arvoacc", 50);
        e.prefs().setInt("gearss", 1);
        e.prefs().setFloat("frontsus7", 0.3f);
        e.prefs().setFloat("backsus7", 0.3f);
        e.prefs().setInt("mopo", 7);
        e.loadSceneNow(1);
        game::makeTrack(e.scene(), 0, false, {0, 0, 0}, engine::Quat::identity());
        e.runSeconds(2.5);  // spawned, released and settled
        bike = e.scene().find("mopo")->getComponent<game::BikeControl>();
    }
    // The ride camera's throttle stick held pulled fully, as a player holds it: found where the
    // ride's canvas puts it, so the moped rides whatever the screen layout.
    void holdThrottle() {
        auto& in = e.system<engine::Input>().scripted();
        auto* cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
        const engine::Vec2 at = engine::screenRectOf(cam->variableJoystick->obj()).centre();
        in.touchDown(0, at);
        in.after(1).touchMove(0, at + engine::Vec2{0, -110});
        e.runFrames(3);
    }
    // Back to the start before the track's ramps, so every step is a ridden, grounded one.
    void keepOnTheFlat() {
        if (bike->obj().position().z > 0) bike->obj().setPosition({0, 0.4f, -150});
    }
    void addProps(int statics, int inactive) {
        auto box = engine::loadMesh("box");
        auto paint = engine::loadMaterial("red");
        engine::Scene& s = e.scene();
        for (int i = 0; i < statics; ++i) {
            auto* o = s.create("prop");
            float side = i % 2 ? 1.0f : -1.0f;
            o->setPosition({side * (12.0f + static_cast<float>(i % 20)), 0.5f,
                            -300.0f + static_cast<float>(i / 20) * 6.0f});
            o->addComponent<engine::MeshFilter>()->setMesh(box);
            o->addComponent<engine::MeshRenderer>()->setSharedMaterial(paint);
            o->addComponent<engine::BoxCollider>();
        }
        for (int i = 0; i < inactive; ++i) {
            auto* o = s.create("parked", nullptr, false);
            o->addComponent<engine::MeshFilter>()->setMesh(box);
            o->addComponent<engine::MeshRenderer>()->setSharedMaterial(paint);
            o->addComponent<engine::BoxCollider>();
        }
        e.runFrames(2);
    }
};

void RidePhysicsStep(benchmark::State& state) {
    Ride ride;
    engine::PhysicsWorld& w = engine::PhysicsWorld::of(ride.e.scene());
    ride.bike->input.accelFwd = 0.6f;
    for (auto _ : state) {
        ride.bike->fixedUpdate();
        w.simulate(0.02f);
        w.afterSimulate();
        ride.keepOnTheFlat();
    }
    state.counters["speed"] = ride.bike->speed;
}
BENCHMARK(RidePhysicsStep)->Unit(benchmark::kMicrosecond);

void RideWholeProgramPerStep(benchmark::State& state) {
    Ride ride;
    ride.holdThrottle();
    engine::Time& t = ride.e.time();
    for (auto _ : state) {
        int64_t steps = t.fixedStepCount;
        while (t.fixedStepCount == steps) ride.e.frame();
        ride.keepOnTheFlat();
    }
    state.counters["speed"] = ride.bike->speed;
    state.counters["objects"] = static_cast<double>(ride.e.scene().objectCount());
}
BENCHMARK(RideWholeProgramPerStep)->Unit(benchmark::kMicrosecond);

void RideFrame(benchmark::State& state) {
    Ride ride;
    if (state.range(0)) ride.addProps(2000, 200);
    ride.holdThrottle();
    for (auto _ : state) {
        ride.e.frame();
        ride.keepOnTheFlat();
    }
    state.counters["objects"] = static_cast<double>(ride.e.scene().objectCount());
}
BENCHMARK(RideFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runWithRatios(
        argc, argv,
        {{"whole program per step / moped step", "RideWholeProgramPerStep", "RidePhysicsStep"},
         {"ride with 2,000 props and 200 inactive / ride alone", "RideFrame/1", "RideFrame/0"}});
}
