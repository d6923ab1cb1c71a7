/*
 * Plays a timed list of keys, axes, touches and clicks, read from JSON, into the input system.
 * load() reads the file and parse() checks each event, sorts them by time and replaces the current
 * script only when the whole list is good. beginFrame() then plays the events that are due, while
 * holds() can stall the list on an event waiting for an object and move the later ones back
 * through shift_. Touch positions go through toScreen(), from canvas units to pixels.
 */
#include "engine/ui/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Kind = ScriptEvent::Kind;

// False for a missing key, a value of another type or one that is not finite. Callers with an
// optional key test contains() first, so a bad value is reported and not taken for an absent one.
bool number(const nlohmann::json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

bool text(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return !out.empty();
}

bool readAction(const nlohmann::json& j, ScriptEvent& ev, std::string& why);

// One event; false with the reason when it is not understood.
bool readEvent(const nlohmann::json& j, ScriptEvent& ev, std::string& why) {
    // The comma operator sets why and then yields false, so the reason and the failure leave in
    // one statement; the same form is used down to load() and parse().
    if (!j.is_object()) return why = "is not an object", false;
    if (!number(j, "t", ev.t) || ev.t < 0) return why = "needs a time \"t\" of 0 or more", false;
    // Comes before the wait checks, which need the kind and name it fills in.
    if (!readAction(j, ev, why)) return false;
    if (j.contains("waitFor") && !text(j, "waitFor", ev.waitFor))
        return why = "\"waitFor\" wants an object name", false;
    if (j.contains("wait")) {
        if (!number(j, "wait", ev.wait) || ev.wait <= 0 || ev.wait > 600)
            return why = "\"wait\" is a time in seconds, more than 0 and at most 600", false;
        // A click with a wait but no waitFor waits for its own target: a click on "Play" with
        // "wait": 5 gives Play up to 5 seconds to appear.
        if (ev.waitFor.empty() && ev.kind == Kind::Click) ev.waitFor = ev.name;
        if (ev.waitFor.empty()) return why = "a \"wait\" needs \"waitFor\": an object name", false;
    } else if (!ev.waitFor.empty()) {
        return why = "\"waitFor\" needs a \"wait\" in seconds", false;
    }
    return true;
}

// The first key present, in the order tested here, decides the kind: an event with both "key" and
// "click" is read as a key event.
bool readAction(const nlohmann::json& j, ScriptEvent& ev, std::string& why) {
    double v = 0;
    if (j.contains("key")) {
        if (!text(j, "key", ev.name)) return why = "\"key\" wants a key name", false;
        auto d = j.find("down");
        if (d == j.end() || !d->is_boolean()) return why = "a key event needs \"down\": true or false", false;
        ev.kind = d->get<bool>() ? Kind::KeyDown : Kind::KeyUp;
        return true;
    }
    if (j.contains("axis")) {
        if (!text(j, "axis", ev.name)) return why = "\"axis\" wants an axis name", false;
        if (!number(j, "value", v) || v < -1 || v > 1)
            return why = "an axis event needs a \"value\" from -1 to 1", false;
        ev.kind = Kind::Axis;
        ev.value = static_cast<float>(v);
        return true;
    }
    if (j.contains("touch")) {
        std::string phase;
        // The result can be ignored: a value that is not a string leaves phase empty, which ends
        // in the error below.
        text(j, "touch", phase);
        if (phase == "down")
            ev.kind = Kind::TouchDown;
        else if (phase == "move")
            ev.kind = Kind::TouchMove;
        else if (phase == "up")
            ev.kind = Kind::TouchUp;
        else
            return why = "\"touch\" is \"down\", \"move\" or \"up\"", false;
        double x = 0, y = 0, id = 0;
        if (!number(j, "x", x) || !number(j, "y", y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
            return why = "a touch needs canvas coordinates \"x\" and \"y\"", false;
        // The id is optional and stays 0 when absent, enough for a script with one finger.
        if (j.contains("id") && (!number(j, "id", id) || id < 0 || id > 99 || id != std::floor(id)))
            return why = "a touch \"id\" is a whole number from 0 to 99", false;
        ev.at = {static_cast<float>(x), static_cast<float>(y)};
        ev.id = static_cast<int>(id);
        return true;
    }
    if (j.contains("click")) {
        if (!text(j, "click", ev.name)) return why = "\"click\" wants an object name", false;
        ev.kind = Kind::Click;
        return true;
    }
    if (j.contains("end")) {
        ev.kind = Kind::End;
        return true;
    }
    return why = "is none of key, axis, touch, click or end", false;
}

}  // namespace

InputScript::InputScript(Engine&) {}

bool InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Taken before the file is opened, so an oversized one is refused without being read into
    // memory.
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return error = file.string() + ": cannot be read", false;
    if (size > kMaxFileBytes) return error = file.string() + ": larger than 4 MB", false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = file.string() + ": cannot be read", false;
    std::stringstream s;
    s << in.rdbuf();
    if (!parse(s.str(), error)) return error = file.string() + ": " + error, false;
    return true;
}

bool InputScript::parse(std::string_view textIn, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(textIn, nullptr, false);
    if (doc.is_discarded()) return error = "not valid JSON", false;
    // The top level may be the list itself or an object holding it under "events".
    const nlohmann::json* list = &doc;
    if (doc.is_object()) {
        auto it = doc.find("events");
        if (it == doc.end()) return error = "no \"events\" list", false;
        list = &*it;
    }
    if (!list->is_array()) return error = "\"events\" is not a list", false;
    if (list->size() > kMaxEvents) return error = "more than 100000 events", false;
    // Filled aside, so a failure partway leaves the script loaded earlier, and its position, as
    // they were.
    std::vector<ScriptEvent> events;
    events.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        ScriptEvent ev;
        std::string why;
        // Numbered from 1 in written order, since sorting happens later.
        if (!readEvent((*list)[i], ev, why))
            return error = "event " + std::to_string(i + 1) + " " + why, false;
        events.push_back(std::move(ev));
    }
    // Events of one time keep the order they were written in.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    events_ = std::move(events);
    next_ = 0;
    shift_ = 0;
    holdingSince_ = -1;
    ended_ = false;
    return true;
}

// Script time of the end if each wait runs its full length, up to the first End. With events at 1
// and 3, the second waiting up to 5, and an End at 4, the result is 4 + 5 = 9. Events after the
// End add nothing.
double InputScript::endTime() const {
    double waits = 0, end = events_.empty() ? 0 : events_.back().t;
    for (const ScriptEvent& ev : events_) {
        if (ev.t > end) break;
        waits += ev.wait;
        if (ev.kind == Kind::End) end = ev.t;
    }
    return end + waits;
}

void InputScript::beginFrame(Engine& e) {
    // The tiny margin keeps rounding in the clock from pushing an event into the next frame.
    const double now = e.time().time + 1e-9;
    while (next_ < events_.size() && events_[next_].t + shift_ <= now) {
        // A held event also blocks those behind it, so the order stays as sorted; it is tried
        // again next frame.
        if (holds(e, events_[next_], now)) return;
        play(e, events_[next_++]);
    }
}

// True while the event waits for its object; when the wait ends, the time held moves the rest
// of the timeline later.
bool InputScript::holds(Engine& e, const ScriptEvent& ev, double now) {
    if (ev.waitFor.empty()) return false;
    const double due = ev.t + shift_;
    const bool there = static_cast<bool>(e.scene().find(ev.waitFor));
    // When the wait runs out the event plays anyway. For an event at 2 s whose object appears at
    // 3.5 s, shift_ grows by 1.5, so an event written at 4 s plays at 5.5 s.
    if (!there && now - due < ev.wait) {
        // Set once per hold, to the due time and not the current frame, so the shift covers the
        // whole delay.
        if (holdingSince_ < 0) holdingSince_ = due;
        return true;
    }
    if (holdingSince_ >= 0) {
        shift_ += now - holdingSince_;
        holdingSince_ = -1;
    }
    return false;
}

// Prefers the canvas named by canvasName, then the first enabled one without a parent; with
// neither, the point is taken as pixels from the screen centre.
Vec2 InputScript::toScreen(Engine& e, Vec2 p) {
    Scene& s = e.scene();
    GameObject* canvas = nullptr;
    if (Ref<GameObject> named = s.find(canvasName); named && named->getComponent<Canvas>())
        canvas = named.get();
    if (!canvas)
        for (Canvas* c : s.findComponents<Canvas>())
            if (c->enabled() && !c->obj().parent()) {
                canvas = c->gameObject();
                break;
            }
    if (!canvas) {
        if (!warnedCanvas_) {
            warnedCanvas_ = true;
            log("input script: no canvas in the scene; touches are pixels from the screen centre");
        }
        Screen& screen = e.system<Screen>();
        return p + Vec2{screen.width() * 0.5f, screen.height() * 0.5f};
    }
    // Without this, the first touch after a resize could use the old placement; fit() returns
    // early when nothing has changed.
    canvas->getComponent<Canvas>()->fit();  // for the screen of this frame
    // For a root canvas of 1280 x 720 on a 2560 x 1440 screen the scale is 2, so (100, 50) becomes
    // (1280 + 200, 720 + 100) = (1480, 820).
    Vec3 w = canvas->transformPoint({p.x, p.y, 0});
    return {w.x, w.y};
}

void InputScript::play(Engine& e, const ScriptEvent& ev) {
    Input& input = e.system<Input>();
    ScriptedInput& in = input.scripted().now();
    switch (ev.kind) {
        case Kind::KeyDown:
            in.keyDown(ev.name);
            break;
        case Kind::KeyUp:
            in.keyUp(ev.name);
            break;
        case Kind::Axis:
            // Axes are set on Input itself, while keys and pointers go through the scripted
            // device.
            input.setScriptedAxis(ev.name, ev.value);
            break;
        case Kind::TouchDown:
            in.touchDown(ev.id, toScreen(e, ev.at));
            break;
        case Kind::TouchMove:
            in.touchMove(ev.id, toScreen(e, ev.at));
            break;
        case Kind::TouchUp:
            in.touchUp(ev.id, toScreen(e, ev.at));
            break;
        case Kind::Click: {
            // Looked up when the click plays, so the script may name objects that do not exist yet
            // at load.
            Ref<GameObject> o = e.scene().find(ev.name);
            // A missing target drops this click only: it is noted and logged, and the events after
            // it still play.
            if (!o) {
                std::ostringstream line;
                line << "input script: click at " << ev.t << " s stopped: no active object \""
                     << ev.name << "\"";
                stopped::note(line.str());
                logLine(line.str());
                break;
            }
            ScreenRect r = screenRectOf(*o);
            // Passes a position and not the object, so the click lands at the middle of the
            // rectangle as it is at this moment.
            in.click(r.centre());
            break;
        }
        case Kind::End:
            ended_ = true;
            e.quit();
            break;
    }
}

}  // namespace engine
