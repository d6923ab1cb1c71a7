#pragma once
// Input written by a test or the autopilot. Calls go to the frame at the cursor (the next frame
// the engine runs, unless after() moved it later); device states set there hold until changed.
//   auto& in = engine.system<Input>().scripted();
//   in.click({640, 360});                 // press next frame, release the frame after
//   in.after(30).setAxis(0, PadAxis::LeftX, -1);
#include <deque>
#include <functional>
#include <string>

#include "engine/input/input_backend.h"

namespace engine {

class ScriptedInput : public InputBackend {
  public:
    void poll(RawInput& raw) override;
    const DeviceState& devices() const override { return state_; }

    ScriptedInput& after(int frames);  // moves the cursor that many frames later
    ScriptedInput& now();              // cursor back to the next frame
    int pendingFrames() const { return static_cast<int>(frames_.size()); }

    // Touches and the mouse (positions in pixels from the lower-left corner).
    ScriptedInput& touchDown(int id, Vec2 pos);
    ScriptedInput& touchMove(int id, Vec2 pos);
    ScriptedInput& touchUp(int id, Vec2 pos);
    ScriptedInput& tap(Vec2 pos, int id = 0);  // down at the cursor, up one frame later
    ScriptedInput& mouseDown(Vec2 pos);
    ScriptedInput& mouseMove(Vec2 pos);
    ScriptedInput& mouseUp(Vec2 pos);
    ScriptedInput& click(Vec2 pos);
    // A press at from, moves over steps frames to to, release the frame after.
    ScriptedInput& drag(int id, Vec2 from, Vec2 to, int steps = 4);

    // Keys by their lower-case names.
    ScriptedInput& keyDown(const std::string& key);
    ScriptedInput& keyUp(const std::string& key);
    ScriptedInput& pressKey(const std::string& key);  // down, then up one frame later
    ScriptedInput& typeText(const std::string& text);

    // Controllers: connect returns its index in the connected list.
    int connectGamepad(const std::string& name);
    ScriptedInput& disconnectGamepad(int index);
    ScriptedInput& setAxis(int pad, PadAxis axis, float value);
    ScriptedInput& setButton(int pad, PadButton button, bool down);

    ScriptedInput& setAcceleration(Vec3 g);
    ScriptedInput& setRotationRate(Vec3 radiansPerSecond);
    ScriptedInput& requestQuit();

  private:
    using Action = std::function<void(RawInput&, DeviceState&)>;
    ScriptedInput& at(Action a);
    std::deque<std::vector<Action>> frames_;
    int cursor_ = 0;
    int padsPlanned_ = 0;
    DeviceState state_;
};

}  // namespace engine
