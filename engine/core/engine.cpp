/*
 * Owns the current scene and drives it: each frame advances the clocks, runs the physics steps
 * that are due, then updates, sequences, delayed calls, late updates and rendering, and afterwards
 * frees destroyed objects and commits the preferences. Loads asked for with loadScene or
 * loadSceneAsync are only noted in pendingLoad_ and carried out after all that, because the frame
 * holds a plain pointer to its scene. Engine systems outlive scenes and are told of each unload
 * and load.
 */
#include "engine/core/engine.h"

#include <chrono>
#include <thread>

#include "engine/assets/loader.h"
#include "engine/assets/template.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw MissingObject("no engine is running");
    return *g_current;
}
bool Engine::exists() {
    return g_current != nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    g_current = this;
    stopped::reset();
    if (config_.saveDir.empty()) {
        prefs_ = std::make_unique<Prefs>([](const std::string& line) { logLine(line); });
    } else {
        std::error_code ec;
        std::filesystem::create_directories(config_.saveDir, ec);
        prefs_ = std::make_unique<Prefs>(config_.saveDir / "prefs.sqlite",
                                         [](const std::string& line) { logLine(line); });
    }
    templates_ = std::make_unique<TemplateStore>(*this, config_.assetDir / "templates");
    try {
        buildList_ = readBuildList(config_.assetDir);
    } catch (const std::exception& e) {
        log(e.what());
    }
    // An empty scene stands in until the first load, so scene() and frame() have one to work on.
    scene_ = std::make_unique<Scene>(*this, "", -1);
}

Engine::~Engine() {
    if (scene_) {
        for (EngineSystem* s : systems_.ordered()) s->sceneUnloading(*scene_);
        scene_->destroyAll();  // while engine.scene() still answers for onDestroy
        scene_.reset();
    }
    templates_.reset();
    // Committed after the scene is gone, so that preferences changed in onDestroy are saved too.
    prefs_->commit();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

int Engine::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

void Engine::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        log("no scene with build index ", index);
        return;
    }
    pendingLoad_ = PendingLoad{index, nullptr};
}

void Engine::loadScene(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        log("no scene named \"", name, "\" in the build list");
        return;
    }
    loadScene(i);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoad>();
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        log("no scene with build index ", index);
        // Returned finished, so a caller waiting on isDone does not wait for a load that will not
        // come.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    pendingLoad_ = PendingLoad{index, op};
    return op;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) log("no scene named \"", name, "\" in the build list");
    return loadSceneAsync(i);
}

std::unique_ptr<Scene> Engine::buildScene(int index) {
    return std::make_unique<Scene>(*this, buildList_[index], index);
}

void Engine::switchScene(int index) {
    for (EngineSystem* s : systems_.ordered()) s->sceneUnloading(*scene_);
    // Every object destroyed, every sequence ended, while engine.scene() is still the old
    // scene: onDestroy code looks around it.
    scene_->destroyAll();
    // From here until the next line is done scene_ is null, so the Scene constructor must not call
    // engine.scene().
    scene_.reset();
    scene_ = buildScene(index);
    time_.sceneStartTime = time_.time;
    fixedAccumulator_ = 0;
    // A failed load leaves the new scene in place with whatever was built before the error, and
    // the systems still hear sceneLoaded.
    try {
        loadSceneFile(*scene_, config_.assetDir / "scenes" / (buildList_[index] + ".json"));
    } catch (const std::exception& e) {
        log("scene \"", buildList_[index], "\" failed to load: ", e.what());
    }
    for (EngineSystem* s : systems_.ordered()) s->sceneLoaded(*scene_);
}

void Engine::loadSceneNow(int index) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        log("no scene with build index ", index);
        return;
    }
    switchScene(index);
}

void Engine::fixedStep() {
    Scene& s = *scene_;
    time_.inFixedStep = true;
    // Code in a step reads the step length as deltaTime; frame() puts the frame's own value back
    // afterwards.
    time_.deltaTime = time_.fixedDeltaTime;
    s.runPendingStarts();
    s.runFixedUpdates();
    for (SceneSystem* sys : s.systems()) sys->simulate(time_.fixedDeltaTime);
    for (SceneSystem* sys : s.systems()) sys->afterSimulate();
    ++time_.fixedStepCount;
    s.resumeSequences(WaitKind::FixedStep);
    time_.inFixedStep = false;
}

void Engine::frame() {
    // Kept for the whole frame, so the scene must not be replaced before the end; loadSceneNow
    // from a callback would leave it dangling.
    Scene* s = scene_.get();
    ++time_.frameCount;
    float dt = time_.frameDeltaTime();
    time_.unscaledDeltaTime = Time::kRealFrame;
    time_.unscaledTime += Time::kRealFrame;
    time_.time += dt;

    for (EngineSystem* sys : systems_.ordered()) sys->beginFrame(*this);
    for (SceneSystem* sys : s->systems()) sys->beginFrame();

    // Physics steps of scaled game time, bounded per frame.
    fixedAccumulator_ += dt;
    int steps = 0;
    // With a step of 0.02 and frames of 0.0167, the first frame runs none; the second reaches
    // 0.0333, runs one and keeps 0.0133. The 1e-9 stops rounding from pushing a due step into the
    // next frame.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < time_.maxStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        fixedStep();
        ++steps;
    }
    // With a cap of 5 and a step of 0.02, 0.15 seconds runs five steps and drops the 0.05 left; a
    // remainder shorter than one step is kept.
    if (steps == time_.maxStepsPerFrame && fixedAccumulator_ >= time_.fixedDeltaTime)
        fixedAccumulator_ = 0;  // too far behind: let game time slow down instead of spiralling

    time_.deltaTime = dt;
    s->runPendingStarts();
    s->runUpdates();
    s->resumeSequences(WaitKind::Frame);
    s->runInvokes();
    for (SceneSystem* sys : s->systems()) sys->afterUpdate();
    for (EngineSystem* sys : systems_.ordered()) sys->afterUpdate(*this);
    s->runLateUpdates();
    for (SceneSystem* sys : s->systems()) sys->render();
    for (EngineSystem* sys : systems_.ordered()) sys->render(*this);
    s->resumeSequences(WaitKind::EndOfFrame);
    for (SceneSystem* sys : s->systems()) sys->endFrame();
    for (EngineSystem* sys : systems_.ordered()) sys->endFrame(*this);
    s->freeDestroyed();
    prefs_->commit();

    if (pendingLoad_) {
        PendingLoad& p = *pendingLoad_;
        // An asynchronous load asked for in frame 10 shows 0.9 at the end of frame 10 and switches
        // at the end of 11; a plain load switches at the end of 10.
        if (p.async && p.framesWaited == 0) {
            // An asynchronous load reports progress for a frame before it switches.
            p.async->progress = 0.9f;
            ++p.framesWaited;
        } else {
            // Copied out because p refers into pendingLoad_. The reset comes before the switch so
            // that a load requested by onDestroy or by the new scene is kept for the next frame.
            int index = p.index;
            auto op = p.async;
            pendingLoad_.reset();
            switchScene(index);
            if (op) {
                op->progress = 1;
                op->isDone = true;
            }
        }
    }
}

void Engine::runFrames(int64_t n) {
    for (int64_t i = 0; i < n && !quitting_; ++i) frame();
}

void Engine::runSeconds(double seconds) {
    double end = time_.time + seconds - 1e-9;
    while (time_.time < end && !quitting_) {
        // Tested each round, since the game may stop time on the way and the loop would then never
        // end.
        if (time_.timeScale <= 0) {
            log("runSeconds: the time scale is 0, game time does not pass");
            return;
        }
        frame();
    }
}

void Engine::runRealtime(int64_t maxFrames) {
    using clock = std::chrono::steady_clock;
    auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, time_.targetFrameRate)));
    auto next = clock::now();
    for (int64_t i = 0; (maxFrames < 0 || i < maxFrames) && !quitting_; ++i) {
        frame();
        // Counts from the planned time, not from now, so that small oversleeps do not add up.
        next += period;
        auto now = clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;  // running late: don't try to catch up
    }
    prefs_->commit();
}

void Engine::setPaused(bool paused) {
    // Only noted: neither frame() nor the run loops test it, so frames go on while paused.
    paused_ = paused;
    if (paused) prefs_->commit();
}

}  // namespace engine
