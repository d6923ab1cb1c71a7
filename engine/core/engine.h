#pragma once
// The engine: clocks, random source, preferences, templates, the build list of scenes and the
// main loop. The frame order is written down in docs/frame-order.md.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/system_set.h"
#include "engine/core/time.h"

namespace engine {

class Prefs;
class TemplateStore;

struct EngineConfig {
    std::filesystem::path assetDir = "assets";
    // Where the save data lives; empty keeps the preferences in memory only.
    std::filesystem::path saveDir;
    uint64_t seed = 1;
    bool headless = true;
};

// A scene load started with loadSceneAsync; the scene switches at the end of the frame
// after progress reaches 0.9.
struct SceneLoad {
    float progress = 0;
    bool isDone = false;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (one at a time; tests make one per test).
    static Engine& current();
    static bool exists();

    const EngineConfig& config() const { return config_; }
    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Prefs& prefs() { return *prefs_; }
    TemplateStore& templates() { return *templates_; }

    // --- scenes ---
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view name) const;  // -1 if not in the build list
    // The switch happens at the end of the current frame. Unknown scenes log and do nothing.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    // Replaces the current scene at once (start-up and tests; inside a frame use loadScene).
    void loadSceneNow(int buildIndex);

    // --- the loop ---
    void frame();
    void runFrames(int64_t n);
    void runSeconds(double gameSeconds);  // frames until this much game time has passed
    // Runs in real time (60 frames a real second) until quit() or the limit.
    void runRealtime(int64_t maxFrames = -1);
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }
    // The app going to the background or coming back: the store is committed on pause.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // --- systems that live as long as the engine (window, audio device, input devices) ---
    template <class T>
    T& system() {
        return systems_.template get<T>(*this);
    }
    template <class T>
    T* findSystem() const {
        return systems_.template find<T>();
    }

  private:
    struct PendingLoad {
        int index;
        std::shared_ptr<SceneLoad> async;
        int framesWaited = 0;
    };
    void fixedStep();
    void switchScene(int index);
    std::unique_ptr<Scene> buildScene(int index);

    EngineConfig config_;
    Time time_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<TemplateStore> templates_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> buildList_;
    std::optional<PendingLoad> pendingLoad_;
    double fixedAccumulator_ = 0;
    bool quitting_ = false;
    bool paused_ = false;
    SystemSet<EngineSystem, Engine> systems_;
};

}  // namespace engine
