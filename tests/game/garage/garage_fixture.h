#pragma once
// The garage scene (build index 0) from the game's own assets, with helpers to reach its
// objects, the moped on the stand and its data record.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "tests/game/asset_engine.h"

namespace garage_test {

class Garage {
  public:
    Garage() : engine(game_test::assetConfig()) { engine::logtail::setQuiet(true); }
    ~Garage() { engine::logtail::setQuiet(false); }

    // Loads the garage on the store as it is and runs its first frame (the start steps).
    void open() {
        engine.loadSceneNow(0);
        engine.runFrames(1);
    }
    engine::Prefs& prefs() { return engine.prefs(); }
    engine::Scene& scene() { return engine.scene(); }
    void seconds(double s) { engine.runSeconds(s); }

    // Live objects of that name (marked ones left out), active or not.
    std::vector<engine::GameObject*> all(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : scene().objects())
            if (o->name() == name && !o->destroyed()) out.push_back(o);
        return out;
    }
    engine::GameObject& object(const std::string& name) {
        auto found = all(name);
        if (found.empty()) throw engine::MissingObject(name);
        return *found.back();
    }
    game::rendercamera& controller() {
        return engine::need(object("renderplace").getComponent<game::rendercamera>(),
                            "no controller");
    }
    engine::GameObject& stand() { return object("mopo1"); }
    game::rendertiedot& record() {
        return engine::need(stand().getComponent<game::rendertiedot>(), "no data record");
    }
    const std::string& text(const std::string& name) {
        return object(name).getComponent<engine::Text>()->text;
    }
    int key(const char* k) { return prefs().getInt(k); }

    engine::Engine engine;
};

}  // namespace garage_test
