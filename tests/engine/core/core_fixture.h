#pragma once
// Shared pieces of the engine core tests: an engine over the test assets, a journal that
// records callbacks in the order they happen, and Probe, a component that writes to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/binding.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace coretest {

// Every callback a Probe gets, as "<object name>:<callback>".
std::vector<std::string>& journal();
// The journal entries that start with the prefix (one object's history).
std::vector<std::string> entriesOf(const std::string& prefix);
int countOf(const std::string& entry);
// Log lines of the tail that contain the fragment.
int logCount(const std::string& fragment);

// Records every lifecycle callback; steps are counted but only journalled when asked, so a
// long run stays readable.
struct Probe : engine::Component {
    bool journalSteps = false;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    int count = 0;
    float speed = 0;
    std::string text;
    engine::Vec3 offset{};
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Component> partner;
    std::vector<engine::Ref<engine::GameObject>> targets;
    engine::Template spawn;
    engine::Binding onPress;
    std::string seenName;  // the object's name as start() saw it
    // A part of the probe that owns values registered under the probe's own names.
    struct Hinge {
        int turns = 0;
        engine::Ref<engine::GameObject> pin;
    } hinge;

    void note(const std::string& what) const;
    void setup() override { note("setup"); }
    void start() override {
        seenName = obj().name();
        note("start");
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    // Registered methods: messages, repeated calls, sequences by name.
    void ping() { note("ping"); }
    void add(int n) { count += n; }
    void setSpeed(float s) { speed = s; }
    void say(std::string s) { text = std::move(s); }
    void fail() { throw std::runtime_error("probe failure"); }
    engine::Sequence tick();  // notes "tick" once a frame until stopped
};

// An engine over tests/data/core/assets with a quiet log.
class CoreTest : public ::testing::Test {
  protected:
    CoreTest();
    ~CoreTest() override;
    engine::Scene& scene() { return engine_.scene(); }
    Probe* probe(const std::string& name, engine::GameObject* parent = nullptr, bool active = true);
    static engine::EngineConfig config();

    engine::Engine engine_;
};

}  // namespace coretest
