// The game program: loads the build list and starts scene 0 (or --scene). With a display it
// opens a window and runs in real time; --headless (or no display) runs as fast as it can
// without drawing, or at the wall clock's pace with --realtime; --screenshot draws offscreen
// and writes the last frame to a PNG.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/options.h"
#include "app/ride_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/InputScript.h"
#include "services/hub/Services.h"

namespace {
engine::Engine* g_engine = nullptr;
void onSignal(int) {
    if (g_engine) g_engine->quit();
}

enum class Run { Headless, Window, Screenshot };

// Frames at the wall clock's pace (the engine's frame rate, as a window runs them) until `done`:
// a late frame is not caught up on.
void runPaced(engine::Engine& game, const std::function<bool()>& done) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, game.time().targetFrameRate)));
    auto next = clock::now();
    while (!done() && !game.quitting()) {
        game.frame();
        next += period;
        auto now = clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }
}

void runHeadless(engine::Engine& game, const app::Options& opts) {
    // A timeline without a length of its own runs a second past its last event.
    double seconds = 10.0;
    if (auto* script = game.findSystem<engine::InputScript>()) seconds = script->endTime() + 1;
    if (!opts.realtime) {
        if (opts.frames)
            game.runFrames(*opts.frames);
        else
            game.runSeconds(opts.seconds.value_or(seconds));
        return;
    }
    if (opts.frames) {
        long long left = *opts.frames;
        runPaced(game, [&] { return left-- <= 0; });
        return;
    }
    // The same end as an unpaced run: this much game time, or a stop when it no longer passes.
    const double end = game.time().time + opts.seconds.value_or(seconds) - 1e-9;
    runPaced(game, [&] {
        if (game.time().time >= end) return true;
        if (game.time().timeScale > 0) return false;
        engine::log("realtime run: the time scale is 0, game time does not pass");
        return true;
    });
}

// A picture taken without --frames or --seconds shows the scene as a player first sees it:
// the game's loading overlay (the object "loading") gone, and a scripted timeline played to
// its end. A few frames past that let the first look settle; at most 20 s in all.
void runUntilShown(engine::Engine& game) {
    constexpr int kAtLeast = 10, kSettle = 6, kAtMost = 1200;
    int scriptFrames = 0;
    if (auto* script = game.findSystem<engine::InputScript>())
        scriptFrames = static_cast<int>(script->endTime() * 60);
    int settled = 0;
    for (int frame = 1; frame <= kAtMost && settled < kSettle; ++frame) {
        game.runFrames(1);
        const bool ready = frame >= kAtLeast && frame >= scriptFrames && !game.scene().find("loading");
        settled = ready ? settled + 1 : 0;
    }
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
    if (opts->headless && !opts->screenshot.empty()) {
        std::fprintf(stderr, "moped: --headless and --screenshot exclude each other\n");
        return 2;
    }
    if (opts->realtime && !opts->screenshot.empty()) {
        std::fprintf(stderr, "moped: --realtime and --screenshot exclude each other\n");
        return 2;
    }
    Run run = opts->headless              ? Run::Headless
              : !opts->screenshot.empty() ? Run::Screenshot
                                          : Run::Window;

    engine::EngineConfig cfg;
    cfg.assetDir = opts->assetDir.empty() ? GAME_ASSET_DIR : opts->assetDir;
    cfg.saveDir = opts->saveDir.empty() ? app::defaultSaveDir() : opts->saveDir;
    cfg.seed = opts->seed;
    cfg.headless = run != Run::Window;
    engine::Engine game(cfg);
    g_engine = &game;
    services::Services::of(game).configure(
        services::Settings::fromFileAndEnvironment(opts->settingsFile));
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    auto& renderer = game.system<engine::Renderer>();
    engine::RenderConfig rc;
    rc.width = opts->width;
    rc.height = opts->height;
    rc.vsync = opts->vsync;
    if (run != Run::Headless) {
        rc.mode = run == Run::Window ? engine::RenderMode::Window : engine::RenderMode::Offscreen;
        std::string why;
        if (!renderer.open(rc, &why)) {
            std::fprintf(stderr, "moped: %s: %s; running headless instead\n",
                         run == Run::Window ? "cannot open a window" : "cannot render offscreen",
                         why.c_str());
            if (run == Run::Window) run = Run::Headless;
        }
    }

    if (game.buildList().empty()) {
        std::fprintf(stderr, "moped: no scenes in %s/scenes/build.json\n", cfg.assetDir.c_str());
        return 1;
    }
    int index = 0;
    if (!opts->scene.empty()) {
        index = game.buildIndexOf(opts->scene);
        if (index < 0) index = app::sceneNumber(opts->scene);
        if (index < 0 || index >= static_cast<int>(game.buildList().size())) {
            std::fprintf(stderr, "moped: no scene %s\n", opts->scene.c_str());
            return 2;
        }
    }
    if (!opts->input.empty()) {
        std::string why;
        if (!game.system<engine::InputScript>().load(opts->input, why)) {
            std::fprintf(stderr, "moped: --input %s\n", why.c_str());
            return 2;
        }
    }
    if (!opts->report.empty()) game.system<app::RideReport>();
    game.loadSceneNow(index);

    int status = 0;
    if (run == Run::Window) {
        long long limit =
            opts->frames.value_or(opts->seconds ? static_cast<long long>(*opts->seconds * 60) : -1);
        game.runRealtime(limit);
    } else if (run == Run::Screenshot) {
        if (opts->frames)
            game.runFrames(*opts->frames);
        else if (opts->seconds)
            game.runSeconds(*opts->seconds);
        else
            runUntilShown(game);
        if (renderer.isNull()) {
            std::fprintf(stderr, "moped: no picture written to %s (nothing could draw it)\n",
                         opts->screenshot.c_str());
            status = 1;
        } else if (auto shot = renderer.captureScreen();
                   !shot || !engine::writePng(opts->screenshot, *shot)) {
            std::fprintf(stderr, "moped: cannot write %s\n", opts->screenshot.c_str());
            status = 1;
        } else {
            std::printf("wrote %s (%dx%d, %d draw calls)\n", opts->screenshot.c_str(),
                        shot->width(), shot->height(), renderer.stats().drawCalls);
        }
    } else {
        runHeadless(game, *opts);
    }
    game.prefs().commit();
    if (!opts->report.empty()) {
        std::string why;
        if (!game.system<app::RideReport>().write(game, opts->report, why)) {
            std::fprintf(stderr, "moped: --report %s\n", why.c_str());
            status = 1;
        }
    }
    std::printf("scene \"%s\": %lld frames, %.2f game seconds, %zu objects",
                game.scene().name().c_str(), static_cast<long long>(game.time().frameCount),
                game.time().time, game.scene().objectCount());
    if (renderer.builtLastFrame())
        std::printf(", %d draw calls a frame", renderer.stats().drawCalls);
    std::printf("\n");
    return status;
}
