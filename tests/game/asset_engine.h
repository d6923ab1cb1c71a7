#pragma once
// What the game's fixtures start from: engine settings over the generated assets (or a test
// data folder), the log kept quiet while a fixture lives unless the variable it names is set
// (COUNTER_LOG=1 ...), and the test base most ride fixtures share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/riding/BikeControl.h"

namespace game_test {

// Engine settings over the generated assets, or over a folder of test data; the save data in
// `saveDir` (empty keeps the preferences in memory only).
inline engine::EngineConfig assetConfig(const std::filesystem::path& saveDir = {},
                                        const std::filesystem::path& assets = GAME_ASSET_DIR) {
    engine::EngineConfig c;
    c.assetDir = assets;
    c.saveDir = saveDir;
    return c;
}

class QuietLog {
  public:
    explicit QuietLog(const char* showVariable = nullptr) {
        engine::logtail::setQuiet(showVariable == nullptr || std::getenv(showVariable) == nullptr);
    }
    ~QuietLog() { engine::logtail::setQuiet(false); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// A test on a fresh engine over the generated assets, its log quiet from the engine's start to
// its end unless the variable named is set. `s` is the scene the engine starts with (a scene
// load replaces it: use e.scene() after one).
struct RideTest : ::testing::Test {
    explicit RideTest(const char* showLogVariable = nullptr) : quiet(showLogVariable) {}

    // A moped named "mopo" whose own frame and physics steps are off: the test sets what it
    // reports (speed, coins, ready...). It becomes the test's `mopo` and `bike`.
    game::BikeControl* standingMoped(engine::GameObject* parent = nullptr) {
        engine::GameObject* o = e.scene().create("mopo", parent);
        o->addComponent<game::BikeControl>();
        return holdMoped(o);
    }
    // Makes the moped object `o` (one with a BikeControl, a template's instance say) the test's
    // `mopo` and `bike`, its own frame and physics steps off.
    game::BikeControl* holdMoped(engine::GameObject* o) {
        mopo = o;
        bike = o->getComponent<game::BikeControl>();
        bike->setEnabled(false);
        return bike;
    }

    QuietLog quiet;
    engine::Engine e{assetConfig()};
    engine::Scene& s = e.scene();
    // The test's moped and its control, once standingMoped() or holdMoped() has made them (a
    // fixture whose moped is a bare object may set `mopo` alone).
    engine::GameObject* mopo = nullptr;
    game::BikeControl* bike = nullptr;
};

}  // namespace game_test
