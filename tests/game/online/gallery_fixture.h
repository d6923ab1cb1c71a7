#pragma once
// A garage-sized stand for the picture senders: an engine with its own save folder whose
// embedded web folder the test fills, and helpers to write pictures, read what was asked and
// run game time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/http/EmbeddedHttp.h"
#include "services/hub/Services.h"
#include "tests/game/asset_engine.h"

namespace gallery_test {

namespace fs = std::filesystem;

inline std::string pngOf(int w, int h, engine::Color c = engine::Color::white()) {
    engine::Texture t(w, h, c);
    std::vector<uint8_t> b = engine::encodePng(t);
    return std::string(b.begin(), b.end());
}

struct Stand : ::testing::Test {
    fs::path save = fs::temp_directory_path() /
                    ("gallery_test_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<engine::Engine> e;

    Stand() {
        engine::logtail::setQuiet(true);
        engine::logtail::clear();
        fs::remove_all(save);
        fs::create_directories(save);
    }
    ~Stand() override {
        e.reset();
        fs::remove_all(save);
        engine::logtail::setQuiet(false);
    }
    // A start of the game with these settings (on top of the defaults).
    void startGame(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        e.reset();
        e = std::make_unique<engine::Engine>(game_test::assetConfig(save));
        services::Settings s;
        for (auto& [k, v] : settings) s.set(k, v);
        services::Services::of(*e).configure(s);
        services::Services::of(*e).http();  // the web folder and its handlers
    }
    services::EmbeddedHttp& web() { return *services::Services::of(*e).embeddedHttp(); }
    fs::path webRoot() { return web().root(); }
    void putPicture(const std::string& rel, const std::string& bytes) {
        fs::create_directories((webRoot() / rel).parent_path());
        std::ofstream(webRoot() / rel, std::ios::binary) << bytes;
    }
    // The addresses asked for so far that contain `part`.
    std::vector<std::string> asked(const std::string& part = "mopokuva") {
        std::vector<std::string> out;
        for (const auto& s : web().sent())
            if (s.url.find(part) != std::string::npos) out.push_back(s.url);
        return out;
    }
    void seconds(double s) { e->runSeconds(s); }

    // Scene objects by name, active or not (the capture overlay starts switched off).
    engine::GameObject& object(const std::string& name) {
        for (engine::GameObject* o : e->scene().objects())
            if (o->name() == name && !o->destroyed()) return *o;
        throw engine::MissingObject(name);
    }
    void press(const std::string& name) {
        engine::need(object(name).getComponent<engine::Button>(), "no button").click();
    }
    bool interactable(const std::string& name) {
        return object(name).getComponent<engine::Button>()->interactable;
    }
    bool canvasOn(const std::string& name) {
        return object(name).getComponent<engine::Canvas>()->enabled();
    }
    std::string label(const std::string& name) {
        return object(name).getComponent<engine::Text>()->text;
    }
};

}  // namespace gallery_test
