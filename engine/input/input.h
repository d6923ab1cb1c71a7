#pragma once
// The input of the frame: engine.system<Input>(). Its backend is polled at the start of every
// frame (before physics steps and frame steps), so every reader in a frame sees the same state.
// Headless engines start with a scripted backend, windowed ones with SDL.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_config.h"
#include "engine/input/input_types.h"

namespace engine {

class ScriptedInput;
class Screen;

class Input : public EngineSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Input;
    explicit Input(Engine& engine);
    ~Input() override;
    void beginFrame(Engine&) override;

    // --- backends ---
    void setBackend(std::unique_ptr<InputBackend> backend);
    InputBackend& backend() { return *backend_; }
    // The scripted backend, installed in place of the current one if need be.
    ScriptedInput& scripted();
    // Opens the SDL devices (touch, mouse, keyboard, controllers, motion sensors).
    void useSdl();

    // --- touches; the mouse's left button is the touch with id Touch::kMouseId ---
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touchById(int fingerId) const;
    Vec2 mousePosition() const { return backend_->devices().mousePosition; }
    // A finger of the game's own (keys standing in for touches): it reaches the touches with
    // the next frame's events, as if the screen had reported it.
    void queuePointer(const PointerEvent& e) { deferred_.push_back(e); }

    // --- keys, by lower-case name ---
    bool getKey(std::string_view key) const;      // held
    bool getKeyDown(std::string_view key) const;  // went down this frame
    bool getKeyUp(std::string_view key) const;    // went up this frame
    bool anyKeyDown() const { return !keysDown_.empty(); }
    const std::string& inputString() const { return text_; }  // typed this frame

    // --- axes and buttons by configured name; an unknown name reads 0 (logged once) ---
    float getAxis(std::string_view name);
    bool getButton(std::string_view name);
    bool getButtonDown(std::string_view name);
    InputConfig& config() { return config_; }
    // A scripted value for a configured axis (a --input timeline's "axis" events): read like
    // one more source of that name until set back to 0.
    void setScriptedAxis(const std::string& name, float value);

    // --- controllers ---
    std::vector<std::string> joystickNames() const;
    const std::vector<Gamepad>& gamepads() const { return backend_->devices().gamepads; }

    // --- device motion ---
    Vec3 acceleration() const { return backend_->devices().acceleration; }
    const Gyro& gyro() const { return gyro_; }
    void setGyroEnabled(bool on);

    bool quitRequested() const { return backend_->devices().quitRequested; }

  private:
    float axisValue(const AxisDef& def, const std::vector<Gamepad>& pads,
                    const std::unordered_set<std::string>& held,
                    const std::unordered_map<std::string, float>& scripted) const;
    const AxisDef* axisDef(std::string_view name);
    void applyPointers(const std::vector<PointerEvent>& events);
    void applyKeys(const std::vector<KeyEvent>& events);
    void updateGyro();

    Engine& engine_;
    std::unique_ptr<InputBackend> backend_;
    InputConfig config_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> deferred_;  // releases of touches that began this frame
    std::vector<KeyEvent> deferredKeys_;
    std::unordered_set<std::string> held_, keysDown_, keysUp_, heldBefore_;
    std::vector<Gamepad> padsBefore_;
    std::unordered_map<std::string, float> scriptedAxes_, scriptedBefore_;
    std::string text_;
    Gyro gyro_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
