// What the engine adds to the game's own work. BM_EngineFrame: one engine frame over 1,000
// objects carrying 5,000 components whose frame and physics steps bump a counter.
// BM_PlainLoop: the same calls as a plain loop of virtual calls over 5,000 heap objects, with
// physics steps on the same schedule (5 steps every 6 frames at 60 frames a second).
// Both report ns per step call; the program ends with "engine / plain = Nx" (goal: within 3x).
// Each side alternates two component classes, as a scene mixes classes: the plain loop then
// makes real virtual calls instead of ones the compiler can see through.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kPerObject = 5;
constexpr int kFrames = 6;  // one full physics cycle per iteration: 6 frames, 5 steps

struct Ticker : engine::Component {
    int frames = 0, steps = 0;
    void update() override { ++frames; }
    void fixedUpdate() override { ++steps; }
};
struct OtherTicker : Ticker {
    void update() override { frames += 1; }
    void fixedUpdate() override { steps += 1; }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::logtail::setQuiet(true);  // no asset folder here: the missing build list is fine
    engine::Engine e;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kObjects; ++i) {
        auto* o = e.scene().create("o");
        for (int k = 0; k < kPerObject; ++k)
            tickers.push_back(k % 2 ? o->addComponent<OtherTicker>() : o->addComponent<Ticker>());
    }
    e.runFrames(kFrames);  // starts done, physics cycle aligned
    auto callsSoFar = [&] {
        int64_t n = 0;
        for (Ticker* t : tickers) n += t->frames + t->steps;
        return n;
    };
    int64_t before = callsSoFar();
    for (auto _ : state) e.runFrames(kFrames);
    int64_t calls = callsSoFar() - before;
    state.counters["ns/call"] = benchmark::Counter(
        static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

struct Plain {
    virtual ~Plain() = default;
    virtual void update() = 0;
    virtual void fixedUpdate() = 0;
};
struct PlainTicker : Plain {
    int frames = 0, steps = 0;
    void update() override { ++frames; }
    void fixedUpdate() override { ++steps; }
};
struct OtherPlainTicker : PlainTicker {
    void update() override { frames += 1; }
    void fixedUpdate() override { steps += 1; }
};

void BM_PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kObjects * kPerObject; ++i) {
        if (i % 2)
            items.push_back(std::make_unique<OtherPlainTicker>());
        else
            items.push_back(std::make_unique<PlainTicker>());
    }
    const double frameTime = 1.0 / 60, step = 0.02;
    double acc = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            acc += frameTime;
            while (acc + 1e-9 >= step) {
                acc -= step;
                for (auto& p : items) p->fixedUpdate();
                calls += static_cast<int64_t>(items.size());
            }
            for (auto& p : items) p->update();
            calls += static_cast<int64_t>(items.size());
        }
        benchmark::ClobberMemory();
    }
    state.counters["ns/call"] = benchmark::Counter(
        static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

// Destroying 100 objects (each with a child and three components, spread over the scene) and
// freeing them at the frame's end, in a scene of 500 or of 5,000 such objects. The clean-up
// costs what was destroyed, so the big scene should cost about the same (goal: within 2x).
struct Part : engine::Component {
    int frames = 0;
    void update() override { ++frames; }
};
struct Tag : engine::Component {};

engine::GameObject* prop(engine::Scene& s) {
    auto* o = s.create("prop");
    o->addComponent<Part>();
    o->addComponent<Tag>();
    s.create("prop part", o)->addComponent<Part>();
    return o;
}

void BM_Destroy100(benchmark::State& state) {
    engine::logtail::setQuiet(true);
    engine::Engine e;
    engine::Scene& s = e.scene();
    std::vector<engine::GameObject*> live;
    for (int64_t i = 0; i < state.range(0); ++i) live.push_back(prop(s));
    s.findComponents<Part>();  // a class list in use, as the renderer's are
    e.runFrames(2);
    uint64_t pick = 12345;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::GameObject*> going;
        for (int k = 0; k < 100; ++k) {
            pick = pick * 6364136223846793005ull + 1442695040888963407ull;
            size_t at = static_cast<size_t>(pick >> 33) % live.size();
            going.push_back(live[at]);
            live[at] = prop(s);  // the scene keeps its size
        }
        s.runPendingStarts();
        state.ResumeTiming();
        for (engine::GameObject* o : going) s.destroy(o);
        s.freeDestroyed();
    }
}
BENCHMARK(BM_Destroy100)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runWithRatios(argc, argv,
                                     {{"engine / plain", "BM_EngineFrame", "BM_PlainLoop"},
                                      {"destroy 100 in 5000 / in 500", "BM_Destroy100/5000",
                                       "BM_Destroy100/500"}});
}
