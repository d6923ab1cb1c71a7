// Scene loads: at the end of the frame, by build index or name, synchronous or asynchronous.
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using SceneLoad = CoreTest;

// Its frame step asks for a load; its late step records which scene it ran in.
struct Loader : engine::Component {
    std::string* lateIn = nullptr;  // outlives the component
    bool ask = false;
    void update() override {
        if (ask) engine().loadScene("track");
        // Cleared at once, so setting the flag asks for one load and not one a frame.
        ask = false;
    }
    void lateUpdate() override { *lateIn = engine().scene().name(); }
};

// Notes when its coroutine frame is torn down, so a test sees sequences end.
struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};
// The loop has no way out, so the local Flag is destroyed only when the suspended coroutine itself
// is.
struct Forever : engine::Component {
    bool* ended = nullptr;
    engine::Sequence run() {
        Flag f{ended};
        for (;;) co_await engine::waitFrame();
    }
};

TEST_F(SceneLoad, HappensAtFrameEndAndFreesTheOldScene) {
    // Switches at once, without a frame, so the objects below are created in "town".
    engine_.loadSceneNow(1);
    ASSERT_EQ(scene().name(), "town");
    auto* loader = scene().create("loader")->addComponent<Loader>();
    std::string lateIn;
    loader->lateIn = &lateIn;
    bool ended = false;
    auto* forever = scene().create("forever")->addComponent<Forever>();
    forever->ended = &ended;
    forever->startSequence(forever->run());
    // The Ref turns false once its object is freed. `loader` and `forever` are plain pointers and
    // must not be used after the load.
    engine::Ref<engine::GameObject> mayor = scene().find("mayor");
    // At half scale a frame of 1/60 s adds 1/120 s of game time, so ten frames give 10/120. The
    // scale is also checked after the load, which must not reset it.
    engine_.time().timeScale = 0.5f;
    engine_.runFrames(10);
    EXPECT_NEAR(scene().engine().time().timeSinceLevelLoad(), 10 / 120.0, 1e-6);

    journal().clear();
    loader->ask = true;
    // The update asks for the load, the late step still runs in "town", and the switch follows
    // before frame() returns.
    engine_.frame();
    EXPECT_EQ(lateIn, "town") << "the frame finishes in the old scene";
    EXPECT_EQ(scene().name(), "track");
    EXPECT_EQ(scene().buildIndex(), 2);
    EXPECT_FALSE(mayor);
    EXPECT_TRUE(ended);
    EXPECT_EQ(countOf("mayor:destroy"), 1);
    // The new scene's objects are set up as part of the load; their start step has run by the end
    // of the next frame.
    EXPECT_EQ(countOf("start:setup"), 1);
    EXPECT_TRUE(scene().find("start"));
    EXPECT_FALSE(scene().find("loader"));
    EXPECT_DOUBLE_EQ(engine_.time().timeSinceLevelLoad(), 0.0);
    EXPECT_FLOAT_EQ(engine_.time().timeScale, 0.5f);
    engine_.frame();
    EXPECT_NEAR(engine_.time().timeSinceLevelLoad(), 1 / 120.0, 1e-6);
    EXPECT_EQ(countOf("start:start"), 1);
}

TEST_F(SceneLoad, ByIndexAndByName) {
    // This only records the request; the frame end carries it out.
    engine_.loadScene(2);
    EXPECT_EQ(scene().name(), "");  // nothing before the frame ends
    engine_.frame();
    EXPECT_EQ(scene().name(), "track");
    engine_.loadScene("town");
    engine_.frame();
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(engine_.buildIndexOf("track"), 2);
    EXPECT_EQ(engine_.buildIndexOf("nowhere"), -1);
}

TEST_F(SceneLoad, UnknownScenesLogAndChangeNothing) {
    // Starting from a named scene makes it visible that the failed requests leave the current one
    // in place.
    engine_.loadSceneNow(2);
    engine_.loadScene("nowhere");
    engine_.loadScene(9);
    engine_.frame();
    EXPECT_EQ(scene().name(), "track");
    EXPECT_TRUE(engine::logtail::contains("no scene named \"nowhere\" in the build list"));
    EXPECT_TRUE(engine::logtail::contains("no scene with build index 9"));
    // An unknown name still gives an operation, already done, so code waiting on isDone does not
    // wait forever.
    auto op = engine_.loadSceneAsync("nowhere");
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneLoad, ABrokenSceneFileIsReportedWithItsName) {
    engine_.loadScene("broken");
    engine_.frame();
    // The failed scene still becomes the current one, under its own name, and frames keep running
    // in it.
    EXPECT_EQ(scene().name(), "broken");
    EXPECT_TRUE(engine::logtail::contains("scene \"broken\" failed to load"));
    EXPECT_TRUE(engine::logtail::contains("broken.json: object \"wreck\""));
    engine_.runFrames(2);  // the game goes on
}

// Progress is below 0.9 when asked, stands at 0.9 after one frame with the old scene still
// current, and reaches 1 in the second frame, together with the switch.
TEST_F(SceneLoad, AsyncReportsProgressThenSwitchesAtAFrameEnd) {
    engine_.loadSceneNow(1);
    auto op = engine_.loadSceneAsync(2);
    EXPECT_FALSE(op->isDone);
    EXPECT_LT(op->progress, 0.9f);
    engine_.frame();
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(scene().name(), "town");
    engine_.frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(scene().name(), "track");
}

// Looks around while its scene is torn down, as game code in onDestroy does.
struct Farewell : engine::Component {
    // Points at a string of the test, which must outlive the unload that writes to it.
    std::string* sawScene = nullptr;
    void onDestroy() override {
        *sawScene = engine().scene().name();
        // The result does not matter; the lookup has to work while the scene is being torn down.
        engine().scene().find("anything");
    }
};

TEST_F(SceneLoad, OnDestroyDuringUnloadStillSeesTheOldScene) {
    engine_.loadSceneNow(1);
    std::string saw;
    // `saw` starts empty, so "town" can only have come from onDestroy.
    scene().create("f")->addComponent<Farewell>()->sawScene = &saw;
    engine_.loadScene(2);
    engine_.frame();
    EXPECT_EQ(saw, "town");
}

}  // namespace
}  // namespace coretest
