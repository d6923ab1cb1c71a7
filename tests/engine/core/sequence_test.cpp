// Timed sequences, the time scale and where each kind of wait ends within the frame order.
#include "engine/core/system.h"
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Sequences = CoreTest;
using V = std::vector<std::string>;

// Reads the same deltaTime in both steps: it is the scaled frame time in update and the fixed step
// length in fixedUpdate.
struct Clock : engine::Component {
    float frameDt = 0, fixedDt = 0;
    void update() override { frameDt = time().deltaTime; }
    void fixedUpdate() override { fixedDt = time().deltaTime; }
};

// Sixty frames of 1/60 s at half scale make 0.5 s of game time, and 0.5 / 0.02 gives 25 physics
// steps. The scale changes how often steps come, not their length, so fixedDt stays 0.02.
TEST_F(Sequences, HalfTimeScaleHalvesPhysicsRateAndFrameTimeButNotFrameSteps) {
    engine_.time().timeScale = 0.5f;
    auto* p = probe("p");
    auto* clock = p->obj().addComponent<Clock>();
    engine_.runFrames(60);  // one real second
    EXPECT_EQ(p->updates, 60);
    EXPECT_EQ(p->fixedUpdates, 25);
    EXPECT_FLOAT_EQ(clock->frameDt, 1.0f / 120);
    EXPECT_FLOAT_EQ(clock->fixedDt, 0.02f);
    EXPECT_NEAR(engine_.time().time, 0.5, 1e-5);
    EXPECT_NEAR(engine_.time().unscaledTime, 1.0, 1e-5);
}

// The wait begins in setup, that is as soon as the component is added; resumedAt stays -1 until it
// ends.
struct Waiter : engine::Component {
    int64_t resumedAt = -1;
    float seconds = 1;
    engine::Sequence wait() {
        co_await engine::waitSeconds(seconds);
        resumedAt = time().frameCount;
    }
    void setup() override { startSequence(wait()); }
};

// One game second takes 60 / scale frames: at scale 2 each frame adds 2/60 s, so 30 frames.
// Stopping one frame short first shows that the wait ends neither early nor late.
TEST_F(Sequences, WaitSecondsIsStretchedByTheTimeScale) {
    const std::pair<float, int64_t> cases[] = {{1.0f, 60}, {0.5f, 120}, {2.0f, 30}};
    for (auto [scale, frame] : cases) {
        engine_.time().timeScale = scale;
        int64_t start = engine_.time().frameCount;
        auto* w = scene().create("w")->addComponent<Waiter>();
        engine_.runFrames(frame - 1);
        EXPECT_EQ(w->resumedAt, -1) << "scale " << scale;
        engine_.frame();
        EXPECT_EQ(w->resumedAt - start, frame) << "scale " << scale;
    }
}

// Frame steps go on at scale zero, but game time stands still, so no physics step falls due and
// the wait of one second does not end.
TEST_F(Sequences, TimeScaleZeroStopsGameTimeAndPhysics) {
    engine_.time().timeScale = 0;
    auto* p = probe("p");
    auto* w = p->obj().addComponent<Waiter>();
    engine_.runFrames(100);
    EXPECT_EQ(p->updates, 100);
    EXPECT_EQ(p->fixedUpdates, 0);
    EXPECT_EQ(w->resumedAt, -1);
}

// Notes every place of the frame order it passes; in frame 1 it starts a wait of every kind,
// a call for later and the destruction of another object.
struct Orderer : engine::Component {
    // Set by the test after the component is added and before the first frame, whose update uses
    // it.
    engine::GameObject* victim = nullptr;
    void note(const char* what) { journal().push_back(what); }
    void fixedUpdate() override { note("fixed"); }
    void update() override {
        note("update");
        // Starting the waits in frame 1 alone keeps frame 2 free for what resumes there.
        if (time().frameCount != 1) return;
        startSequence(afterFrame());
        startSequence(afterPhysics());
        startSequence(atEnd());
        // Found by its registered name. With no delay it still does not run inside this call, but
        // after the frame steps and before the late ones.
        invoke("mark", 0);
        // Destruction is put off: the victim is disabled and destroyed only after the end-of-frame
        // waits.
        scene().destroy(victim);
    }
    void lateUpdate() override { note("late"); }
    void mark() { note("invoke"); }
    engine::Sequence afterFrame() {
        co_await engine::waitFrame();
        note("seq-frame");
    }
    engine::Sequence afterPhysics() {
        co_await engine::waitPhysicsStep();
        note("seq-physics");
    }
    engine::Sequence atEnd() {
        co_await engine::waitEndOfFrame();
        note("seq-end");
    }
};
// Puts the scene's simulate and render phases into the same journal as the component's steps, so
// their order can be compared.
struct RenderNote : engine::SceneSystem {
    explicit RenderNote(engine::Scene&) {}
    void simulate(float) override { journal().push_back("simulate"); }
    void render() override { journal().push_back("render"); }
};

}  // namespace
}  // namespace coretest

#include "engine/assets/fields.h"
using coretest::Orderer;
// Gives invoke("mark", 0) a method to find under that name.
REGISTER_COMPONENT(Orderer) {
    c.method("mark", &Orderer::mark);
}

namespace coretest {
namespace {

// In frame 1 only 1/60 s has passed, less than the 0.02 s step, so no physics runs; by frame 2 it
// is 2/60 s, enough for one step. The physics wait then ends after simulate and before update, the
// frame wait after update and before the late step.
TEST_F(Sequences, WaitsEndAtTheirPlaceInTheFrameOrder) {
    scene().system<RenderNote>();
    auto* host = scene().create("host")->addComponent<Orderer>();
    host->victim = &probe("victim")->obj();
    // Drops what creating the objects noted, so the list starts with the frame itself.
    journal().clear();
    engine_.frame();  // frame 1: no physics step yet
    EXPECT_EQ(journal(), (V{"victim:start", "update", "invoke", "late", "render", "seq-end",
                            "victim:disable", "victim:destroy"}));
    journal().clear();
    engine_.frame();
    EXPECT_EQ(journal(),
              (V{"fixed", "simulate", "seq-physics", "update", "seq-frame", "late", "render"}));
}

// Passes through three kinds of wait in a row, so each one begins at the place in the frame where
// the last one ended.
struct Sampler : engine::Component {
    engine::Sequence frames() {
        note("start");
        co_await engine::waitFrame();
        note("frame");
        co_await engine::waitPhysicsStep();
        note("physics");
        co_await engine::waitEndOfFrame();
        note("end");
    }
    void note(const char* what) {
        // An entry reads as name, frame number and an "f" inside a physics step: "physics@3f" is
        // the physics step of frame 3.
        journal().push_back(std::string(what) + "@" + std::to_string(time().frameCount) +
                            (time().inFixedStep ? "f" : ""));
    }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
};

// The body runs up to its first wait inside startSequence, hence "start@1". It resumes in frame 2
// after update, when that frame's physics step is already over, so the physics wait ends in frame
// 3; the end-of-frame wait begun there ends in the same frame.
TEST_F(Sequences, FrameWaitResumesNextFrameAfterFrameSteps) {
    auto* s = scene().create("s")->addComponent<Sampler>();
    engine_.frame();
    journal().clear();
    s->startSequence(s->frames());  // between frames 1 and 2
    engine_.runFrames(3);
    EXPECT_EQ(journal(), (V{"start@1", "fixed@2f", "update@2", "frame@2", "fixed@3f", "physics@3f",
                            "update@3", "end@3", "fixed@4f", "update@4"}));
}

struct Nest : engine::Component {
    int outerAfter = 0, innerAfter = 0;
    engine::Sequence inner() {
        co_await engine::waitFrame();
        throw std::runtime_error("flat tyre");
        ++innerAfter;
    }
    engine::Sequence outer() {
        co_await engine::waitFrame();
        // The outer sequence is suspended until the inner one finishes; an error thrown there
        // comes out of this await and skips the line after it.
        co_await inner();
        ++outerAfter;
    }
    engine::Sequence quiet() {
        co_await engine::waitFrame();
        co_await engine::waitFrame();
    }
};

TEST_F(Sequences, AnErrorInANestedSequenceEndsBothWithOneLogLine) {
    auto* n = scene().create("n")->addComponent<Nest>();
    // The name given here is the one the log line carries: "outer failed: flat tyre".
    n->startSequence(n->outer(), "outer");
    EXPECT_EQ(n->runningSequences(), 1);
    engine_.runFrames(5);
    EXPECT_EQ(n->runningSequences(), 0);
    EXPECT_EQ(n->outerAfter + n->innerAfter, 0);
    EXPECT_EQ(logCount("flat tyre"), 1);
    EXPECT_EQ(logCount("outer failed: flat tyre"), 1);
    n->startSequence(n->quiet());
    engine_.runFrames(3);
    EXPECT_EQ(n->runningSequences(), 0);
    EXPECT_EQ(logCount("failed"), 1);  // finishing normally logs nothing
}

// The tick is noted once a frame, so four notes after two enabled and two disabled frames show
// that disabling does not pause it. Deactivating the object ends the sequence for good.
TEST_F(Sequences, DisabledKeepsSequencesDeactivatedEndsThem) {
    auto* p = probe("p");
    EXPECT_TRUE(p->startSequence("tick"));
    engine_.runFrames(2);
    p->setEnabled(false);
    engine_.runFrames(2);
    EXPECT_EQ(countOf("p:tick"), 4);
    p->obj().setActive(false);
    EXPECT_EQ(p->runningSequences(), 0);
    p->obj().setActive(true);
    engine_.runFrames(2);
    EXPECT_EQ(countOf("p:tick"), 4);  // not resumed by reactivation
}

// The kid's own active flag is not touched; losing its active parent is enough.
TEST_F(Sequences, DeactivatingAParentEndsChildSequences) {
    auto* root = scene().create("root");
    auto* kid = probe("kid", root);
    kid->startSequence("tick");
    root->setActive(false);
    EXPECT_EQ(kid->runningSequences(), 0);
}

TEST_F(Sequences, InactiveObjectsStartNoSequences) {
    auto* p = probe("p", nullptr, false);
    // Starting a sequence object reports refusal as id 0, starting by name as false.
    EXPECT_EQ(p->startSequence(p->tick()), 0u);
    EXPECT_FALSE(p->startSequence("tick"));
    engine_.runFrames(2);
    EXPECT_EQ(countOf("p:tick"), 0);
    EXPECT_FALSE(p->startSequence("ping"));  // a plain method is not a sequence
    EXPECT_TRUE(engine::logtail::contains("no sequence \"ping\" on Probe"));
}

// All three run the same tick, but stopping by name goes by the name given at the start, so only
// the first one ends. The id then ends "other", and the one tick in the next frame is from
// "third".
TEST_F(Sequences, StopByNameIdOrAll) {
    auto* p = probe("p");
    p->startSequence("tick");
    uint64_t id = p->startSequence(p->tick(), "other");
    p->startSequence(p->tick(), "third");
    EXPECT_EQ(p->runningSequences(), 3);
    p->stopSequence("tick");
    EXPECT_EQ(p->runningSequences(), 2);
    p->stopSequence(id);
    EXPECT_EQ(p->runningSequences(), 1);
    engine_.frame();
    EXPECT_EQ(countOf("p:tick"), 1);
    p->stopAllSequences();
    engine_.frame();
    EXPECT_EQ(countOf("p:tick"), 1);
}

// A sequence that stops itself, and one that destroys its own object, end cleanly.
struct SelfStop : engine::Component {
    int after = 0;
    engine::Sequence run() {
        co_await engine::waitFrame();
        // The body is still running here and goes on to its next wait; it must not be resumed from
        // there, so `after` stays 0.
        stopAllSequences();
        co_await engine::waitFrame();
        ++after;
    }
    engine::Sequence suicide() {
        co_await engine::waitFrame();
        // The object outlives this call, so the body can go on to its next wait, and the sequence
        // ends with the object.
        scene().destroy(&obj());
        co_await engine::waitFrame();
        ++after;
    }
};

TEST_F(Sequences, ASequenceMayStopItselfOrDestroyItsObject) {
    auto* a = scene().create("a")->addComponent<SelfStop>();
    auto* b = scene().create("b")->addComponent<SelfStop>();
    a->startSequence(a->run());
    // The Ref can be asked after the object is gone; the plain pointer b must not be used after
    // the frames below, which is why only a's counter is read.
    engine::Ref<engine::Component> heldB = b;
    b->startSequence(b->suicide());
    engine_.runFrames(3);
    EXPECT_EQ(a->after, 0);
    EXPECT_EQ(a->runningSequences(), 0);
    EXPECT_FALSE(heldB);
}

// A frame brings 100/60 s, or 83 steps of 0.02 s, but runs only maxStepsPerFrame of them. The
// backlog does not raise the next frame's number above that limit either.
TEST_F(Sequences, PhysicsStepsPerFrameAreBounded) {
    auto* p = probe("p");
    engine_.time().timeScale = 100;  // 83 steps' worth of time a frame
    engine_.frame();
    EXPECT_EQ(p->fixedUpdates, engine_.time().maxStepsPerFrame);
    engine_.frame();
    EXPECT_EQ(p->fixedUpdates, 2 * engine_.time().maxStepsPerFrame);
}

}  // namespace
}  // namespace coretest
