/*
 * Runs one component through a whole engine without the shared test fixture: creation, a message
 * by name, a timed sequence, sixty frames and a copy. The single counter `hits` ties the steps
 * together, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {
struct Counter : engine::Component {
    int setups = 0, starts = 0, updates = 0, fixed = 0;
    int hits = 0;
    void setup() override { ++setups; }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixed; }
    void hit(int n) { hits += n; }
    engine::Sequence later() {
        co_await engine::waitSeconds(1.0f);
        hits += 100;
    }
};
REGISTER_COMPONENT(Counter) {
    c.field("hits", &Counter::hits);
    c.method("hit", &Counter::hit);
    c.method("later", &Counter::later);
}
}  // namespace

TEST(Smoke, FrameLoopRunsComponentsAndSequences) {
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_ASSET_DIR;
    engine::Engine e(cfg);
    auto* o = e.scene().create("thing");
    auto* c = o->addComponent<Counter>();
    // Setup runs inside addComponent, start not before the first frame.
    EXPECT_EQ(c->setups, 1);
    EXPECT_EQ(c->starts, 0);
    o->sendMessage("hit", 3);
    EXPECT_EQ(c->hits, 3);
    EXPECT_TRUE(c->startSequence("later"));
    // Sixty frames make one second: 50 physics steps of 0.02 s, and the one-second wait ends,
    // adding 100 to the 3.
    e.runFrames(60);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 60);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->hits, 103);
    auto* copy = e.scene().instantiate(*o);
    EXPECT_EQ(copy->getComponent<Counter>()->hits, 103);
    // Both objects answer to "thing"; the later one is found.
    EXPECT_EQ(e.scene().find("thing").get(), copy);
}
