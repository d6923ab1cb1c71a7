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

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runWithRatios(argc, argv,
                                     {{"engine / plain", "BM_EngineFrame", "BM_PlainLoop"}});
}
