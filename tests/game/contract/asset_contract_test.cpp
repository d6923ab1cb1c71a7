// The generated assets against the code that finds things in them: every scene of the build
// list, with a fresh store, run headless at every graphics level until the level's detail step
// (3.3 s after the scene starts) has run. An operation stopped by a missing object is a scene or
// template that lacks something the code finds, unless the scene is allowed to lack it (the
// exceptions below, each with its reason).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/game/asset_engine.h"

namespace {

struct Allowed {
    int scene;             // build index, or -1 for every scene
    const char* fragment;  // part of the stopped operation's log line
    const char* reason;
};

// Add a line here when a scene may lack what an operation finds, with the reason, for example
//   {7, "findparts stopped: \"lisajutut\"", "this ride has no extra scenery to switch"},
const std::vector<Allowed> kAllowed = {};

// Long enough for the graphics level's detail step (0.3 s + 3 s) and the ride's start-up.
constexpr double kSeconds = 3.8;

struct SceneRun {
    int scene;
    int level;
};

std::string describe(const SceneRun& r, const std::string& name) {
    return "scene " + std::to_string(r.scene) + " \"" + name + "\" at graphics level " +
           std::to_string(r.level);
}

bool allowed(int scene, const std::string& line) {
    for (const Allowed& a : kAllowed)
        if ((a.scene < 0 || a.scene == scene) && line.find(a.fragment) != std::string::npos)
            return true;
    return false;
}

bool stopped(const std::string& line) {
    return line.find(" stopped: ") != std::string::npos;
}

class AssetContract : public ::testing::TestWithParam<SceneRun> {
  protected:
    AssetContract() { engine::logtail::setQuiet(true); }
    ~AssetContract() override { engine::logtail::setQuiet(false); }
};

TEST_P(AssetContract, NoOperationStopsForAMissingObject) {
    const SceneRun r = GetParam();
    engine::Engine e(game_test::assetConfig());
    ASSERT_LT(r.scene, static_cast<int>(e.buildList().size()));
    const std::string name = e.buildList()[static_cast<size_t>(r.scene)];
    // A store as the garage leaves it for a first ride: the level chosen, moped 0, map 0.
    e.prefs().setInt("graffat", 1);
    e.prefs().setInt("shadow2", r.level);
    engine::logtail::clear();
    std::vector<std::string> lines;
    auto collect = [&] {
        for (const std::string& l : engine::logtail::lines())
            if (stopped(l) && !allowed(r.scene, l)) lines.push_back(l);
        engine::logtail::clear();
    };
    e.loadSceneNow(r.scene);
    collect();
    const int frames = static_cast<int>(kSeconds * 60);
    for (int i = 0; i < frames; ++i) {
        e.frame();
        collect();
    }
    for (const std::string& l : lines) ADD_FAILURE() << describe(r, name) << ": " << l;
}

std::vector<SceneRun> everyRun() {
    std::vector<SceneRun> out;
    engine::Engine e(game_test::assetConfig());
    for (int s = 0; s < static_cast<int>(e.buildList().size()); ++s)
        for (int level = 0; level <= 3; ++level) out.push_back({s, level});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, AssetContract, ::testing::ValuesIn(everyRun()),
                         [](const ::testing::TestParamInfo<SceneRun>& i) {
                             return "scene" + std::to_string(i.param.scene) + "_level" +
                                    std::to_string(i.param.level);
                         });

}  // namespace
