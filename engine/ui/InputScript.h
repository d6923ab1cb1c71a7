#pragma once
// A timeline of input played at game times: engine.system<InputScript>(). Each frame, before
// the input is read, the events whose time has come go to the scripted input backend (or, for
// axes, straight to the input layer), so a whole ride can be played from a file
// (`moped --input FILE`) or from a scenario test. docs/scripted-rides.md describes the file.
//
//   auto& script = engine.system<engine::InputScript>();
//   std::string error;
//   if (!script.load("ride.json", error)) ...;
//   engine.runSeconds(script.endTime() + 1);
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec.h"

namespace engine {

class Engine;

struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, Axis, TouchDown, TouchMove, TouchUp, Click, End };
    double t = 0;  // game seconds since the engine started
    Kind kind = Kind::End;
    std::string name;  // key, axis or object name
    float value = 0;   // axis value, -1..1
    int id = 0;        // finger
    Vec2 at;           // canvas units from the canvas centre (y up)
    // With a wait, the timeline holds at this event (and everything after it moves later by
    // as long) until an active object of that name is in the scene, for at most `wait`
    // seconds; then the event plays whether or not it came.
    std::string waitFor;
    double wait = 0;
};

class InputScript : public EngineSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Script;
    // Files larger than this, or with more events, are refused rather than read.
    static constexpr size_t kMaxFileBytes = 4 << 20;
    static constexpr size_t kMaxEvents = 100000;

    explicit InputScript(Engine& engine);

    // Replaces the timeline. False, with the reason, on a file that cannot be read or an
    // event that is not understood (nothing of it is kept then).
    bool load(const std::filesystem::path& file, std::string& error);
    bool parse(std::string_view text, std::string& error);

    // The canvas whose units touches are given in: the object of that name with a Canvas,
    // else the scene's first root canvas.
    std::string canvasName = "Canvas";

    const std::vector<ScriptEvent>& events() const { return events_; }
    size_t played() const { return next_; }
    bool finished() const { return next_ >= events_.size(); }
    // The time of the last event (of the "end" event when there is one), plus every wait the
    // timeline may hold for: the latest the run can need.
    double endTime() const;
    // How long the timeline has held for its waits so far.
    double held() const { return shift_; }
    bool ended() const { return ended_; }

    void beginFrame(Engine& e) override;

  private:
    void play(Engine& e, const ScriptEvent& ev);
    bool holds(Engine& e, const ScriptEvent& ev, double now);
    Vec2 toScreen(Engine& e, Vec2 canvasPos);

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    double shift_ = 0;          // seconds the timeline has held
    double holdingSince_ = -1;  // game time the current hold began, or -1
    bool ended_ = false;
    bool warnedCanvas_ = false;
};

}  // namespace engine
