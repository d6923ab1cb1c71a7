/*
 * Turns a backend's raw pointer, key and gamepad data into per-frame state: touches with phases,
 * key edges, gyro readings and named axes. beginFrame drives it: it saves the previous state, ages
 * the touches, polls the backend, then applies the events in order. Some events, such as the
 * release of a press that began in the same frame, are put off to the next one. Axes are worked
 * out on demand from the current state, and getButtonDown compares that with the saved state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/platform_events.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine), config_(InputConfig::defaults()) {
    if (engine.config().headless)
        backend_ = std::make_unique<ScriptedInput>();
    else
        useSdl();
}

Input::~Input() = default;

void Input::setBackend(std::unique_ptr<InputBackend> backend) {
    // A null backend is ignored, so the one in use stays in place.
    if (!backend) return;
    backend_ = std::move(backend);
    // Hand over the current gyro setting, since setGyroEnabled tells only the backend in place
    // when it is called.
    backend_->setGyroEnabled(gyro_.enabled);
}

// May replace a live SDL backend. The reference holds until the next backend switch, which
// destroys the object.
ScriptedInput& Input::scripted() {
    if (auto* s = dynamic_cast<ScriptedInput*>(backend_.get())) return *s;
    setBackend(std::make_unique<ScriptedInput>());
    return static_cast<ScriptedInput&>(*backend_);
}

void Input::useSdl() {
    setBackend(std::make_unique<SdlInput>(engine_.system<Screen>(),
                                          engine_.system<PlatformEvents>()));
}

void Input::beginFrame(Engine&) {
    // Copied before the poll can change the device state: getButtonDown needs the pads and keys as
    // they were last frame.
    padsBefore_ = backend_->devices().gamepads;
    heldBefore_ = held_;
    scriptedBefore_ = scriptedAxes_;

    // Touches that ended last frame are gone; the rest stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();

    RawInput raw;
    // Put-off events go into raw before the poll, so older input comes first. The members must be
    // empty again before the apply calls, which refill them for the next frame.
    raw.pointers = std::move(deferred_);
    raw.keys = std::move(deferredKeys_);
    deferred_.clear();
    deferredKeys_.clear();
    backend_->poll(raw);
    applyPointers(raw.pointers);
    applyKeys(raw.keys);
    text_ = std::move(raw.text);
    updateGyro();
}

void Input::applyPointers(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        bool endedHere = it != touches_.end() &&
                         (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);
        if (e.kind == PointerEvent::Down) {
            if (it == touches_.end()) {
                touches_.push_back(Touch{e.id, TouchPhase::Began, e.position, {}});
            } else if (endedHere) {
                deferred_.push_back(e);  // pressed again in the frame it ended: next frame
            }
            continue;
        }
        if (it == touches_.end()) continue;  // a move or release of a touch we never saw begin
        if (endedHere) {
            // Keeps this event behind a Down of the same finger that was already put off. If there
            // was none, the touch is gone next frame and the event is dropped.
            deferred_.push_back(e);
            continue;
        }
        if (e.kind == PointerEvent::Move) {
            // Deltas add up over the frame and must be taken before position is overwritten: x
            // going 10, 14, 19 gives 4 + 5 = 9.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            // A touch in Began keeps that phase even when it moves, so the press stays visible for
            // the frame.
            if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            continue;
        }
        // A release: a touch that began this frame keeps Began now and ends next frame, so
        // every reader sees the press of a quick tap.
        if (it->phase == TouchPhase::Began) {
            // A tap within frame 1 shows Began there; in frame 2 it is set to Stationary, then
            // this stored release makes it Ended; frame 3 erases it.
            deferred_.push_back(e);
            continue;
        }
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        it->phase = e.kind == PointerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

void Input::applyKeys(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& k : events) {
        if (k.down) {
            // The insert fails for a key already held, so repeated down events don't count as new
            // presses.
            if (held_.insert(k.key).second) keysDown_.insert(k.key);
        } else if (keysDown_.count(k.key)) {
            deferredKeys_.push_back(k);  // down and up in one frame: held for this frame
        } else if (held_.erase(k.key)) {
            // Reached only when the key was held, so a stray release reports nothing.
            keysUp_.insert(k.key);
        }
    }
}

void Input::updateGyro() {
    const DeviceState& d = backend_->devices();
    if (gyro_.enabled) {
        gyro_.rotationRate = d.rotationRate;
        gyro_.userAcceleration = d.userAcceleration;
        gyro_.attitude = d.attitude;
        // The device's acceleration includes gravity, so taking out the user's share leaves it:
        // -1.2 less -0.2 gives -1.0 on an axis.
        gyro_.gravity = d.acceleration - d.userAcceleration;
    } else {
        gyro_ = Gyro{};
    }
}

void Input::setGyroEnabled(bool on) {
    if (gyro_.enabled == on) return;
    gyro_.enabled = on;
    backend_->setGyroEnabled(on);
    // Refresh at once, so readers don't wait for the next beginFrame to see the change.
    updateGyro();
}

// The pointer leads into touches_, which beginFrame erases from and adds to: look the touch up
// again each frame.
const Touch* Input::touchById(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::getKey(std::string_view key) const {
    return held_.count(std::string(key)) > 0;
}
bool Input::getKeyDown(std::string_view key) const {
    return keysDown_.count(std::string(key)) > 0;
}
bool Input::getKeyUp(std::string_view key) const {
    return keysUp_.count(std::string(key)) > 0;
}

// Null means the name is not configured. The log line comes once per name, as callers may ask
// every frame.
const AxisDef* Input::axisDef(std::string_view name) {
    if (const AxisDef* d = config_.find(name)) return d;
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        log("input axis \"", name, "\" is not configured; it reads 0");
    }
    return nullptr;
}

void Input::setScriptedAxis(const std::string& name, float value) {
    if (!config_.find(name)) log("input axis \"", name, "\" is not configured; scripted anyway");
    if (value == 0)
        scriptedAxes_.erase(name);
    else
        scriptedAxes_[name] = std::clamp(value, -1.0f, 1.0f);
}

// The strongest input wins and keeps its sign: scripted 0.3 against a stick at -0.8 gives -0.8. On
// a tie the first one considered stays, and scripted values come first. State is passed in so that
// the same rules can judge last frame too.
float Input::axisValue(const AxisDef& def, const std::vector<Gamepad>& pads,
                       const std::unordered_set<std::string>& held,
                       const std::unordered_map<std::string, float>& scripted) const {
    float best = 0;
    auto consider = [&best](float v) {
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    if (auto it = scripted.find(def.name); it != scripted.end()) consider(it->second);
    for (const AxisSource& s : def.sources) {
        float sign = s.invert ? -1.0f : 1.0f;
        switch (s.kind) {
            case AxisSource::Stick:
                for (const Gamepad& p : pads) {
                    float v = p.axis(s.axis);
                    // The dead zone only filters and does not rescale: with 0.2, a stick at 0.15
                    // is skipped while 0.25 counts as 0.25.
                    if (std::fabs(v) >= s.deadZone) consider(std::clamp(v, -1.0f, 1.0f) * sign);
                }
                break;
            case AxisSource::Button:
                for (const Gamepad& p : pads)
                    if (p.button(s.button)) consider(sign);
                break;
            case AxisSource::Keys: {
                float v = 0;
                // Both keys held cancel to 0, which never beats another source.
                if (!s.positiveKey.empty() && held.count(s.positiveKey)) v += 1;
                if (!s.negativeKey.empty() && held.count(s.negativeKey)) v -= 1;
                consider(v * sign);
                break;
            }
        }
    }
    return best;
}

float Input::getAxis(std::string_view name) {
    const AxisDef* d = axisDef(name);
    return d ? axisValue(*d, backend_->devices().gamepads, held_, scriptedAxes_) : 0.0f;
}

bool Input::getButton(std::string_view name) {
    // The sign is ignored, so an axis at -0.7 counts as pressed.
    return std::fabs(getAxis(name)) >= 0.5f;
}

bool Input::getButtonDown(std::string_view name) {
    const AxisDef* d = axisDef(name);
    if (!d) return false;
    // Compares the whole axis, not single sources: 0.4 then 0.6 is a press, but a second source
    // pressed while the first is still held is not.
    return std::fabs(axisValue(*d, backend_->devices().gamepads, held_, scriptedAxes_)) >= 0.5f &&
           std::fabs(axisValue(*d, padsBefore_, heldBefore_, scriptedBefore_)) < 0.5f;
}

std::vector<std::string> Input::joystickNames() const {
    std::vector<std::string> out;
    for (const Gamepad& p : backend_->devices().gamepads) out.push_back(p.name);
    return out;
}

}  // namespace engine
