/*
 * Plays back input that was scheduled ahead of time. Each call wraps its effect in an Action and
 * at() files it in the batch for the frame under the cursor; poll() then takes one batch per frame
 * and runs it against the raw events and the lasting device state. Nothing takes effect at the
 * moment of the call, so devices() shows a change only after the poll that reaches its batch.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace engine {

void ScriptedInput::poll(RawInput& raw) {
    // With no batches left the cursor returns to the next frame, so a delay from after() lasts
    // only if something is scheduled behind it before the next poll.
    if (frames_.empty()) {
        cursor_ = 0;
        return;
    }
    std::vector<Action> batch = std::move(frames_.front());
    frames_.pop_front();
    // The cursor counts from the front of the queue, so removing a batch moves it back by one to
    // keep it on the same frame. At 0 it stays on the next frame.
    if (cursor_ > 0) --cursor_;
    for (Action& a : batch) a(raw, state_);
}

// Fills the gap with empty batches up to the cursor: with nothing queued and the cursor at 3, four
// batches are made and the action goes in the last. Actions in one batch run in the order they
// were added.
ScriptedInput& ScriptedInput::at(Action a) {
    while (static_cast<int>(frames_.size()) <= cursor_) frames_.emplace_back();
    frames_[cursor_].push_back(std::move(a));
    return *this;
}

ScriptedInput& ScriptedInput::after(int frames) {
    // Negative counts are treated as 0; only now() and the calls that restore the cursor move it
    // back.
    cursor_ += std::max(0, frames);
    return *this;
}

ScriptedInput& ScriptedInput::now() {
    cursor_ = 0;
    return *this;
}

ScriptedInput& ScriptedInput::touchDown(int id, Vec2 pos) {
    return at([=](RawInput& r, DeviceState&) {
        r.pointers.push_back({PointerEvent::Down, id, pos});
    });
}
ScriptedInput& ScriptedInput::touchMove(int id, Vec2 pos) {
    return at([=](RawInput& r, DeviceState&) {
        r.pointers.push_back({PointerEvent::Move, id, pos});
    });
}
ScriptedInput& ScriptedInput::touchUp(int id, Vec2 pos) {
    return at([=](RawInput& r, DeviceState&) {
        r.pointers.push_back({PointerEvent::Up, id, pos});
    });
}
ScriptedInput& ScriptedInput::tap(Vec2 pos, int id) {
    touchDown(id, pos);
    after(1).touchUp(id, pos);
    // Puts the cursor back on the press frame, so a chained call lands beside the press and not
    // beside the release.
    cursor_ -= 1;
    return *this;
}

ScriptedInput& ScriptedInput::mouseDown(Vec2 pos) {
    // Queued ahead of the press in the same batch, so the mouse position and the touch agree in
    // that frame.
    at([=](RawInput&, DeviceState& d) { d.mousePosition = pos; });
    return touchDown(Touch::kMouseId, pos);
}
ScriptedInput& ScriptedInput::mouseMove(Vec2 pos) {
    return at([=](RawInput& r, DeviceState& d) {
        d.mousePosition = pos;
        r.pointers.push_back({PointerEvent::Move, Touch::kMouseId, pos});
    });
}
ScriptedInput& ScriptedInput::mouseUp(Vec2 pos) {
    at([=](RawInput&, DeviceState& d) { d.mousePosition = pos; });
    return touchUp(Touch::kMouseId, pos);
}
ScriptedInput& ScriptedInput::click(Vec2 pos) {
    mouseDown(pos);
    after(1).mouseUp(pos);
    cursor_ -= 1;
    return *this;
}

// With steps 4 from x 0 to x 100, the press is at the cursor, the moves reach 25, 50, 75 and 100
// in the next four frames, and the release comes in the fifth. The cursor then returns to the
// press frame, so two drags called in a row overlap.
ScriptedInput& ScriptedInput::drag(int id, Vec2 from, Vec2 to, int steps) {
    int start = cursor_;
    touchDown(id, from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        cursor_ = start + i;
        touchMove(id, from + (to - from) * t);
    }
    cursor_ = start + steps + 1;
    touchUp(id, to);
    cursor_ = start;
    return *this;
}

ScriptedInput& ScriptedInput::keyDown(const std::string& key) {
    // The capture copies the string, because the action runs long after the caller's argument may
    // be gone.
    return at([=](RawInput& r, DeviceState&) { r.keys.push_back({key, true}); });
}
ScriptedInput& ScriptedInput::keyUp(const std::string& key) {
    return at([=](RawInput& r, DeviceState&) { r.keys.push_back({key, false}); });
}
ScriptedInput& ScriptedInput::pressKey(const std::string& key) {
    keyDown(key);
    after(1).keyUp(key);
    cursor_ -= 1;
    return *this;
}
ScriptedInput& ScriptedInput::typeText(const std::string& text) {
    return at([=](RawInput& r, DeviceState&) { r.text += text; });
}

// The index is worked out now, from the connects and disconnects scheduled so far, while the
// controller itself joins the list only when the batch runs.
int ScriptedInput::connectGamepad(const std::string& name) {
    at([=](RawInput&, DeviceState& d) { d.gamepads.push_back(Gamepad{name, {}, {}}); });
    return padsPlanned_++;
}
ScriptedInput& ScriptedInput::disconnectGamepad(int index) {
    --padsPlanned_;
    return at([=](RawInput&, DeviceState& d) {
        // Checked when the action runs, since the list can differ from what it was at scheduling
        // time. Erasing moves each later controller down one index.
        if (index >= 0 && index < static_cast<int>(d.gamepads.size()))
            d.gamepads.erase(d.gamepads.begin() + index);
    });
}
ScriptedInput& ScriptedInput::setAxis(int pad, PadAxis axis, float value) {
    return at([=](RawInput&, DeviceState& d) {
        if (pad >= 0 && pad < static_cast<int>(d.gamepads.size()))
            d.gamepads[pad].axes[static_cast<size_t>(axis)] = value;
    });
}
ScriptedInput& ScriptedInput::setButton(int pad, PadButton button, bool down) {
    return at([=](RawInput&, DeviceState& d) {
        if (pad >= 0 && pad < static_cast<int>(d.gamepads.size()))
            d.gamepads[pad].buttons[static_cast<size_t>(button)] = down;
    });
}

ScriptedInput& ScriptedInput::setAcceleration(Vec3 g) {
    return at([=](RawInput&, DeviceState& d) { d.acceleration = g; });
}
ScriptedInput& ScriptedInput::setRotationRate(Vec3 r) {
    return at([=](RawInput&, DeviceState& d) { d.rotationRate = r; });
}
ScriptedInput& ScriptedInput::requestQuit() {
    return at([](RawInput&, DeviceState& d) { d.quitRequested = true; });
}

}  // namespace engine
