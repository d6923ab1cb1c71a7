#pragma once
// A garage (build index 0) or ride (1) scene holding the level panel: the level calculator,
// its bar and texts, a trick menu of four buttons, the level-up panel and "upgradebutton".
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/modes/levelcalculator.h"
#include "tests/game/asset_engine.h"

namespace levels_test {

class LevelScene {
  public:
    LevelScene() : engine(game_test::assetConfig({}, GAME_TEST_DATA "/game/levels")) {
        engine::logtail::setQuiet(true);
    }
    ~LevelScene() { engine::logtail::setQuiet(false); }

    // Loads the scene with the saved experience and runs the calculator's start step.
    game::levelcalculator& open(int buildIndex, int exp, int totalexp = 0) {
        prefs().setInt("exp", exp);
        prefs().setInt("totalexp", totalexp);
        engine.loadSceneNow(buildIndex);
        engine.runFrames(1);
        return calc();
    }
    engine::Prefs& prefs() { return engine.prefs(); }
    // By name, active or not, not yet destroyed.
    engine::GameObject& object(const std::string& name) {
        for (engine::GameObject* o : engine.scene().objects())
            if (o->name() == name && !o->destroyed()) return *o;
        throw engine::MissingObject(name);
    }
    game::levelcalculator& calc() {
        return *object("levelcalculator").getComponent<game::levelcalculator>();
    }
    engine::Slider& bar() { return *object("levelbar").getComponent<engine::Slider>(); }
    const std::string& text(const std::string& name) {
        return object(name).getComponent<engine::Text>()->text;
    }
    bool trickOpen(int i) {
        return object("trickmenu").child(i)->getComponent<engine::Button>()->interactable;
    }
    // Frames until the bar animation is over (or the limit); the frames it took.
    int settle(int maxFrames = 6000) {
        int frames = 0;
        while (calc().runnaalevua != 0 && frames < maxFrames) {
            engine.runFrames(1);
            ++frames;
        }
        return frames;
    }

    engine::Engine engine;
};

}  // namespace levels_test
