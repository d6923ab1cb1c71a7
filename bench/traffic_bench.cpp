// The endless traffic road. One traffic car's physics step (its own step plus the physics
// world with it on a road), measured while it drives its lane at its cruising pace for 2 km:
// goal at most 10 microseconds. The busiest ride, the moped riding up the right-hand lane of the
// packet series' road with 20 cars kept on the other lanes ahead of it, stepped headless as
// whole frames: goal at least 100 times faster than real time ("game_s_per_s").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/modes/traffic/roadGenerate.h"
#include "game/modes/traffic/vehicleScript.h"
#include "game/riding/BikeControl.h"

namespace {

engine::EngineConfig config() {
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_BENCH_ASSET_DIR;
    return cfg;
}

}  // namespace

static void TrafficCarPhysicsStep(benchmark::State& state) {
    engine::logtail::setQuiet(true);
    engine::Engine e(config());
    // Sized before it is switched on, so the physics world takes it at that size: a straight
    // road long enough for the whole measured drive.
    // Laid as 25 pieces 250 m apart, about as many as the tiles the road holds at a time (a
    // wheel's ray cast on one box kilometres long is imprecise), each reaching 5 m over the next
    // so no wheel's ray lands on a seam.
    constexpr float kPiece = 250;
    for (float z = -50; z < 6000; z += kPiece) {
        auto* ground = e.scene().create("ground", nullptr, false);
        ground->setPosition({0, -0.5f, z + kPiece / 2});
        ground->addComponent<engine::BoxCollider>()->setSize({40, 1, kPiece + 10});
        ground->setActive(true);
    }
    engine::GameObject* mopo = e.scene().create("mopo");
    // The lane a car collects on the road: a couple of dozen waypoints, 20 m apart. Each one the
    // car has passed goes to the front, so the lane never ends and never grows.
    constexpr int kWaypoints = 24;
    constexpr float kGap = 20;
    std::vector<engine::GameObject*> lane;
    for (int k = 0; k < kWaypoints; ++k) {
        lane.push_back(e.scene().create("laneR1"));
        lane.back()->setPosition({0, 0, 10.0f + kGap * k});
    }
    engine::GameObject* car =
        e.scene().instantiate("trafficcar1", {0, 1, 0}, engine::Quat::identity());
    auto* v = car->getComponent<game::vehicleScript>();
    v->nameWP_GO = "laneR1";
    auto keepLaneAhead = [&] {
        const float z = car->position().z;
        for (engine::GameObject* w : lane)
            if (w->position().z < z - kGap)
                w->setPosition(w->position() + engine::Vec3{0, 0, kGap * kWaypoints});
        mopo->setPosition(car->position() + engine::Vec3{0, 0, -10});  // riding along behind
    };
    // Started and up to its cruising pace.
    for (int i = 0; i < 60 * 8; ++i) {
        keepLaneAhead();
        e.frame();
    }
    engine::PhysicsWorld& w = engine::PhysicsWorld::of(e.scene());
    const float from = car->position().z;
    int step = 0;
    for (auto _ : state) {
        v->fixedUpdate();
        w.simulate(0.02f);
        w.afterSimulate();
        // A few dozen comparisons every tenth step: next to nothing against the step itself.
        if (++step % 10 == 0) keepLaneAhead();
    }
    const auto* body = car->getComponent<engine::Rigidbody>();
    // What the car did while measured: it drove its lane at its pace, on the road.
    state.counters["mean_speed_m_s"] =
        (car->position().z - from) / (0.02 * static_cast<double>(state.iterations()));
    state.counters["speed_m_s"] = body->velocity().length();
    state.counters["off_lane_m"] = std::fabs(car->position().x);
    state.counters["alive"] = car->destroyed() ? 0 : 1;
}
// 10 000 steps: 200 s of driving, about 2 km at the cruising pace.
BENCHMARK(TrafficCarPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(10000);

namespace {

// The waypoint of a lane nearest the moped among those ahead of it, at least `from` metres on
// (in the moped's own frame), or null.
engine::GameObject* laneAhead(engine::Scene& s, const char* lane, const engine::GameObject& moped,
                              float from, float to) {
    engine::GameObject* best = nullptr;
    float bestZ = to;
    for (engine::GameObject* w : s.findAll(lane)) {
        const float z = moped.inverseTransformPoint(w->position()).z;
        if (z >= from && z < bestZ) {
            bestZ = z;
            best = w;
        }
    }
    return best;
}

}  // namespace

static void BusiestTrafficRide(benchmark::State& state) {
    engine::logtail::setQuiet(true);
    engine::Engine e(config());
    e.prefs().setInt("arvospeed", 60);
    e.prefs().setInt("arvoacc", 50);
    e.prefs().setInt("gearss", 1);
    e.prefs().setFloat("frontsus0", 0.3f);
    e.prefs().setFloat("backsus0", 0.3f);
    e.prefs().setInt("mopo", 0);
    e.loadSceneNow(18);
    e.runSeconds(4);  // the moped is riding and the first tiles are down
    auto* gen = e.scene().findComponent<game::roadGenerate>();
    gen->traffic = 0;  // the benchmark keeps the cars itself
    // The moped rides up the right-hand lane; the cars drive the other three, the left-hand
    // ones towards it, each laid on a waypoint of its lane somewhere 40 to 250 m ahead.
    const char* carLanes[] = {"laneR2", "laneL1", "laneL2"};
    int next = 0;
    std::vector<engine::Ref<engine::GameObject>> cars;
    float from = 0, rode = 0;
    int crashes = 0;
    bool wasReady = true;
    for (auto _ : state) {
        engine::GameObject* moped = e.scene().find("mopo").get();
        if (!moped) break;
        auto* b = moped->getComponent<game::BikeControl>();
        if (b->ready == 1 && !wasReady) from = moped->position().z;
        if (b->ready != 1 && wasReady) ++crashes;
        wasReady = b->ready == 1;
        rode = std::max(rode, moped->position().z - from);
        std::erase_if(cars, [](const engine::Ref<engine::GameObject>& c) { return !c; });
        if (cars.size() < 20) {
            const int lane = next++ % 3;
            const float ahead = 40.0f + 13.0f * static_cast<float>(next % 16);
            if (engine::GameObject* w = laneAhead(e.scene(), carLanes[lane], *moped, ahead, 250)) {
                const engine::Quat turn = engine::Quat::euler(0, lane == 0 ? 0.0f : 180.0f, 0);
                engine::GameObject* car = e.scene().instantiate(
                    "trafficcar2", w->position() + engine::Vec3{0, 1.5f, 0}, w->rotation() * turn);
                car->getComponent<game::vehicleScript>()->nameWP_GO = carLanes[lane];
                cars.emplace_back(car);
            }
        }
        float steer = 0;
        if (engine::GameObject* w = laneAhead(e.scene(), "laneR1", *moped, 4, 1e9f)) {
            const engine::Vec3 d = moped->inverseTransformPoint(w->position());
            steer = std::clamp(std::atan2(d.x, d.z) * 57.3f / 15.0f, -1.0f, 1.0f);
        }
        b->input.kallistusarvo = steer;
        b->input.accelFwd = std::clamp((27 - b->speed) / 4, 0.0f, 1.0f);
        e.frame();
    }
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate);
    // What the ride was: how many cars, how far the moped rode without a crash, and crashes.
    state.counters["cars"] = static_cast<double>(cars.size());
    state.counters["objects"] = static_cast<double>(e.scene().objectCount());
    state.counters["rode_m"] = rode;
    state.counters["crashes"] = crashes;
}
BENCHMARK(BusiestTrafficRide)->Unit(benchmark::kMicrosecond)->Iterations(3600);

int main(int argc, char** argv) {
    return benchratio::runWithRatios(
        argc, argv, {},
        {{"one traffic car's physics step (goal at most 10)",
          "TrafficCarPhysicsStep/iterations:10000", "cpu_us"},
         {"busiest ride, times real time (goal at least 100)",
          "BusiestTrafficRide/iterations:3600", "game_s_per_s"}});
}
