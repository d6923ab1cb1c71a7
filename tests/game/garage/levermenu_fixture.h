/*
 * Gives the tests known materials that can be told apart by address. The constructor fills the
 * colour tables of a levers window, and buildMoped() puts one shared original material on every
 * part. A test then sets "mopo" in the store, runs an operation on the window, and compares
 * shown() with vari(), seat() or the original. buildMoped() has to come before shown() and
 * renderer(), which look the parts up by name in the scene.
 */
#pragma once
// The levers window's colour component with small colour tables, and a moped-like set of
// small parts (levers, handlebar, a three-piece sprocket, a seat) built in the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/material.h"
#include "game/garage/levermenuparent.h"
#include "tests/game/asset_engine.h"

namespace levermenu_test {

// Each call makes a new material, so two with the same name still differ by pointer.
inline engine::Asset<engine::Material> material(const std::string& name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return {name, m};
}

class LeverScene {
  public:
    LeverScene() : engine(game_test::assetConfig()) {
        engine::logtail::setQuiet(true);
        engine::GameObject* window = engine.scene().create("levermenuwindow");
        colours = window->addComponent<game::levermenuparent>();
        // Three lever colours and two seat colours: valid numbers are 0 to 2 and 0 to 1.
        for (int i = 0; i < 3; ++i) colours->vari.push_back(material("vari" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            colours->penkkivari.push_back(material("penkki" + std::to_string(i)));
        original = material("original").ptr;
    }
    ~LeverScene() { engine::logtail::setQuiet(false); }

    // The small parts; those named in `leaveOut` are not built.
    void buildMoped(const std::vector<std::string>& leaveOut = {}, int sprocketPieces = 3) {
        auto skip = [&](const std::string& n) {
            for (auto& l : leaveOut)
                if (l == n) return true;
            return false;
        };
        engine::GameObject* mopo = engine.scene().create("mopo");
        for (const char* part : {"kahva", "kahva2", "tanko", "penkki"})
            if (!skip(part)) part_(part, mopo);
        // Leaving out "ratasparent" drops all its pieces; a single piece cannot be left out by
        // name, only by a smaller sprocketPieces.
        if (!skip("ratasparent")) {
            engine::GameObject* sprocket = engine.scene().create("ratasparent", mopo);
            for (int i = 0; i < sprocketPieces; ++i) part_("ratas" + std::to_string(i), sprocket);
        }
    }
    // The part must have been built, as the lookup is used without a check.
    engine::MeshRenderer& renderer(const std::string& name) {
        return *engine.scene().find(name)->getComponent<engine::MeshRenderer>();
    }
    const engine::Material* shown(const std::string& name, int slot = 0) {
        return renderer(name).sharedMaterials().at(static_cast<size_t>(slot)).get();
    }
    const engine::Material* vari(int i) { return colours->vari[static_cast<size_t>(i)].get(); }
    const engine::Material* seat(int i) {
        return colours->penkkivari[static_cast<size_t>(i)].get();
    }
    engine::Prefs& prefs() { return engine.prefs(); }

    engine::Engine engine;
    // Owned by the scene, not by this class; not to be used once a test has destroyed the window.
    game::levermenuparent* colours = nullptr;
    std::shared_ptr<engine::Material> original;

  private:
    void part_(const std::string& name, engine::GameObject* parent) {
        auto* r = engine.scene().create(name, parent)->addComponent<engine::MeshRenderer>();
        // Two slots on every part, so a test can tell a colour put on the first slot alone from
        // one put on both.
        r->setSharedMaterials({original, original});
    }
};

}  // namespace levermenu_test
