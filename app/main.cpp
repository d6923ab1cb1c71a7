// The game program: loads the build list and starts scene 0 (or --scene), then runs frames
// in real time, or as fast as it can with --headless.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {
engine::Engine* g_engine = nullptr;
void onSignal(int) {
    if (g_engine) g_engine->quit();
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!opts) {
        std::fprintf(stderr, "moped: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (opts->help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }

    engine::EngineConfig cfg;
    cfg.assetDir = opts->assetDir.empty() ? GAME_ASSET_DIR : opts->assetDir;
    cfg.saveDir = opts->saveDir.empty() ? app::defaultSaveDir() : opts->saveDir;
    cfg.seed = opts->seed;
    cfg.headless = opts->headless;
    engine::Engine game(cfg);
    g_engine = &game;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    if (game.buildList().empty()) {
        std::fprintf(stderr, "moped: no scenes in %s/scenes/build.json\n", cfg.assetDir.c_str());
        return 1;
    }
    int index = 0;
    if (!opts->scene.empty()) {
        index = game.buildIndexOf(opts->scene);
        if (index < 0 && opts->scene.find_first_not_of("0123456789") == std::string::npos)
            index = std::stoi(opts->scene);
        if (index < 0 || index >= static_cast<int>(game.buildList().size())) {
            std::fprintf(stderr, "moped: no scene %s\n", opts->scene.c_str());
            return 2;
        }
    }
    game.loadSceneNow(index);

    if (opts->headless) {
        if (opts->frames)
            game.runFrames(*opts->frames);
        else
            game.runSeconds(opts->seconds.value_or(10.0));
    } else {
        long long limit =
            opts->frames.value_or(opts->seconds ? static_cast<long long>(*opts->seconds * 60) : -1);
        game.runRealtime(limit);
    }
    game.prefs().commit();
    std::printf("scene \"%s\": %lld frames, %.2f game seconds, %zu objects\n",
                game.scene().name().c_str(), static_cast<long long>(game.time().frameCount),
                game.time().time, game.scene().objectCount());
    return 0;
}
