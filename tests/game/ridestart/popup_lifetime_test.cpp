// Popup and notice behaviours count physics steps, not seconds.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/ridestart/coinprefab.h"
#include "game/ridestart/timerr.h"

namespace {

// Runs physics steps one at a time and reports the step in which the object went.
int stepsUntilGone(engine::Engine& e, engine::GameObject* o, int limit = 1000) {
    // The object is freed while the loop runs, so the loop asks a Ref, which turns false once its
    // object is gone. The raw pointer must not be read after the first frame.
    engine::Ref<engine::GameObject> ref(o);
    const int64_t first = e.time().fixedStepCount;
    // The bound is four frames per allowed step because at time scale 0.5 many frames run no
    // physics step. If the object never goes, the loop still ends and the returned count fails the
    // caller's comparison.
    for (int i = 0; i < limit * 4 && ref && !ref->destroyed(); ++i) e.frame();
    return static_cast<int>(e.time().fixedStepCount - first);
}

// Frames until exactly n physics steps have run (a frame runs at most one 0.02 s step here).
void stepTo(engine::Engine& e, int64_t n) {
    while (e.time().fixedStepCount < n) e.frame();
}

// The expected step is maxtime - mytime + 1, as the counter must pass maxtime and not just reach
// it: from -100 to 50 gives 151. A negative mytime therefore lengthens the life. The mode goes
// into isnewrecord.
struct Lifetime {
    float mytime, maxtime;
    int mode;
    int steps;
};

class PopupLifetime : public ::testing::TestWithParam<std::tuple<Lifetime, float>> {};

// Each lifetime runs at full and at half time scale and must give the same step count. A popup
// that summed up seconds or frames would fail one of the two.
TEST_P(PopupLifetime, IsGoneInItsStep) {
    auto [c, scale] = GetParam();
    engine::Engine e;
    e.time().timeScale = scale;
    engine::GameObject* o = e.scene().create("popup");
    auto* b = o->addComponent<game::coinprefab>();
    b->mytime = c.mytime;
    b->maxtime = c.maxtime;
    b->isnewrecord = c.mode;
    EXPECT_EQ(stepsUntilGone(e, o), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupLifetime,
    ::testing::Combine(::testing::Values(Lifetime{0, 50, 0, 51},       // the default rise
                                         Lifetime{-100, 50, 0, 151},   // message popups
                                         Lifetime{-300, 50, 22, 351},  // statistics
                                         Lifetime{0, 200, 0, 201},     // lap time
                                         Lifetime{0, 400, 1, 401}),    // drift hint, growing
                       ::testing::Values(1.0f, 0.5f)));

TEST(PopupMotion, RisesAlongItsUpAxisGrowsOrStays) {
    engine::Engine e;
    auto make = [&](int mode) {
        engine::GameObject* o = e.scene().create("p");
        // Turned 90 degrees about z, the popup's up axis lies along world x, so a rise along world
        // y would be caught.
        o->setLocalEulerAngles({0, 0, 90});
        o->addComponent<game::coinprefab>()->isnewrecord = mode;
        return o;
    };
    engine::GameObject* rise = make(0);
    engine::GameObject* stay = make(22);
    engine::GameObject* grow = make(1);
    // stepTo takes an absolute step count, so this is the state after the first step of a new
    // engine, and the later call with 50 adds 49 more.
    stepTo(e, 1);
    engine::Vec3 up = rise->up();
    EXPECT_NEAR(rise->position().x, 0.1f * up.x, 1e-5f);
    EXPECT_NEAR(rise->position().y, 0.1f * up.y, 1e-5f);
    EXPECT_FLOAT_EQ(stay->position().x, 0);
    EXPECT_FLOAT_EQ(stay->localScale().x, 1);
    // Growth adds 0.005 a step and does not compound: 1 + 50 * 0.005 = 1.25, while 1.005 to the
    // 50th power would be about 1.28.
    EXPECT_NEAR(grow->localScale().x, 1.005f, 1e-6f);
    stepTo(e, 50);
    EXPECT_NEAR(grow->localScale().y, 1.25f, 1e-4f);
}

TEST(Timerr, RemovesItsObjectInTheCountedStep) {
    for (float n : {100.0f, 400.0f}) {
        for (float scale : {1.0f, 0.5f}) {
            engine::Engine e;
            e.time().timeScale = scale;
            engine::GameObject* o = e.scene().create("notice");
            o->addComponent<game::timerr>()->timerrr = n;
            // Here the count is n itself, 100 for 100, one step fewer than a popup with the same
            // limit, which needs n + 1.
            EXPECT_EQ(stepsUntilGone(e, o), static_cast<int>(n)) << n << " at " << scale;
        }
    }
}

}  // namespace
