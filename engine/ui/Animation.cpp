/*
 * Plays keyed clips that move, scale and tint the component's object. Clips are read from JSON
 * with their keys sorted by time, an order sample() depends on. play() picks a clip and shows its
 * first pose at once; update() then advances the time each frame, and apply() samples position,
 * scale and colour separately. A channel that no key carries leaves the object's own value alone.
 */
#include "engine/ui/Animation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <>
struct FieldCodec<PanelClip> : PlainCopy<PanelClip> {
    static void read(PanelClip& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
            ctx.fail("expected a clip {\"name\": ..., \"keys\": [...]}");
        // Reset first, or the keys of an earlier value would stay and mix with the new ones.
        v = {};
        if (j.contains("name")) FieldCodec<std::string>::read(v.name, j["name"], ctx);
        if (j.contains("loop")) FieldCodec<bool>::read(v.loop, j["loop"], ctx);
        for (const auto& k : j["keys"]) {
            PanelKey key;
            if (!k.is_object() || !k.contains("time")) ctx.fail("a key needs a \"time\"");
            key.time = detail::readNumber(k["time"], ctx);
            // The flags record which channels a key really gives, so a key with only a colour does
            // not pull the position to a default.
            if (k.contains("position")) {
                key.hasPosition = true;
                FieldCodec<Vec3>::read(key.position, k["position"], ctx);
            }
            if (k.contains("scale")) {
                key.hasScale = true;
                FieldCodec<Vec3>::read(key.scale, k["scale"], ctx);
            }
            if (k.contains("color")) {
                key.hasColor = true;
                key.color = detail::readColor(k["color"], ctx);
            }
            v.keys.push_back(key);
        }
        // The sort is stable, so keys with equal times keep their order in the file.
        std::stable_sort(v.keys.begin(), v.keys.end(),
                         [](const PanelKey& a, const PanelKey& b) { return a.time < b.time; });
    }
};

namespace {
// These let sample() blend colours with the same formula it uses for vectors.
Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color operator*(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
// Linear between the keys around t that carry the channel; held before the first and after
// the last. False when no key carries it.
template <class T, class Has, class Get>
bool sample(const std::vector<PanelKey>& keys, float t, Has has, Get get, T& out) {
    const PanelKey* before = nullptr;
    const PanelKey* after = nullptr;
    for (const PanelKey& k : keys) {
        if (!has(k)) continue;
        if (k.time <= t) before = &k;
        if (k.time >= t && !after) after = &k;
    }
    // With keys on one side of t only, both ends become the same key, the span is 0 and its value
    // is held. Between a key of 10 at time 0 and one of 30 at time 2, t = 0.5 gives u = 0.25 and
    // the value 15. For two keys at exactly t, the later in the list wins.
    if (!before && !after) return false;
    if (!before) before = after;
    if (!after) after = before;
    float span = after->time - before->time;
    float u = span > 0 ? (t - before->time) / span : 0;
    T a = get(*before), b = get(*after);
    out = a + (b - a) * u;
    return true;
}
}  // namespace

const PanelClip* Animation::findClip(const std::string& name) const {
    for (const PanelClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::start() {
    if (playAutomatically) play();
}

bool Animation::play() {
    // With no clip named, the first in the list plays; false means there is none.
    if (clip.empty()) {
        if (clips.empty()) return false;
        return play(clips.front().name);
    }
    return play(clip);
}

bool Animation::play(const std::string& name) {
    const PanelClip* c = findClip(name);
    // An unknown name leaves a clip that is already playing untouched.
    if (!c) {
        log("\"", obj().name(), "\" has no animation clip \"", name, "\"");
        return false;
    }
    // Points into `clips`, so the list must not be changed while a clip plays.
    playing_ = c;
    time_ = 0;
    apply(*c, 0);
    return true;
}

bool Animation::isPlaying(const std::string& name) const {
    return playing_ && playing_->name == name;
}

void Animation::update() {
    if (!playing_) return;
    const PanelClip& c = *playing_;
    time_ += time().deltaTime;
    float len = c.length();
    // Subtracting the length keeps the overshoot, so a loop of 2 seconds at 2.3 goes on from 0.3.
    // A looping clip of length 0 would never leave that loop, so it takes the other branch and
    // ends.
    if (c.loop && len > 0) {
        while (time_ > len) time_ -= len;
    } else if (time_ >= len) {
        // A frame rarely lands on the end exactly, so the last pose is set here before playing
        // stops.
        apply(c, len);
        playing_ = nullptr;
        return;
    }
    apply(c, time_);
}

void Animation::apply(const PanelClip& c, float t) {
    GameObject& o = obj();
    Vec3 v;
    if (sample(
            c.keys, t, [](const PanelKey& k) { return k.hasPosition; },
            [](const PanelKey& k) { return k.position; }, v))
        o.setLocalPosition(v);
    if (sample(
            c.keys, t, [](const PanelKey& k) { return k.hasScale; },
            [](const PanelKey& k) { return k.scale; }, v))
        o.setLocalScale(v);
    Color col;
    // The tint goes to a Graphic on the same object; without one the colour keys have no effect.
    if (sample(
            c.keys, t, [](const PanelKey& k) { return k.hasColor; },
            [](const PanelKey& k) { return k.color; }, col))
        if (auto* g = o.getComponent<Graphic>()) g->color = col;
}

REGISTER_COMPONENT(Animation) {
    REGISTER_FIELD(clips);
    REGISTER_FIELD(clip);
    REGISTER_FIELD(playAutomatically);
    c.method("play", &Animation::playClip);
    c.method("stop", &Animation::stop);
}

}  // namespace engine
