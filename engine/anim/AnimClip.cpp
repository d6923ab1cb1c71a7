/*
 * Turns animation clips into poses and poses into object transforms. A clip is read from JSON and
 * sampled at a time, either by a function registered under a name or by interpolating keyed
 * tracks. The result maps bone paths to optional positions and rotations, where an unset channel
 * means "leave it alone". Poses can be blended before applyPose writes them to the objects under a
 * root. Procedural functions have to be registered before a clip naming them is loaded.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
// Built on first use, so clips can also be registered from other files' static initialisers,
// whatever their order.
std::unordered_map<std::string, ProceduralClip>& procedurals() {
    static std::unordered_map<std::string, ProceduralClip> m;
    return m;
}

Vec3 vec3(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3) throw std::runtime_error("expected [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Vec3 lerp3(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// Samples one channel from keys sorted by time, passing over keys that don't set it. Before the
// first such key its value holds, after the last one that value holds, and with none the result is
// empty. Positions 0 at time 1 and 10 at time 3 give 2.5 at time 1.5.
template <class T, class F>
std::optional<T> sampleChannel(const std::vector<AnimKey>& keys, float t, F get,
                               T (*mix)(T, T, float)) {
    const AnimKey* prev = nullptr;
    for (const AnimKey& k : keys) {
        const std::optional<T>& v = get(k);
        if (!v) continue;
        if (k.time >= t) {
            if (!prev) return v;
            float span = k.time - prev->time;
            float u = span > 0 ? (t - prev->time) / span : 1.0f;
            return mix(*get(*prev), *v, u);
        }
        // Only keys earlier than t get here. Of two keys with the same time, the first therefore
        // counts exactly at that time and the last just after it, which makes a jump.
        prev = &k;
    }
    return prev ? get(*prev) : std::nullopt;
}

Quat slerpQ(Quat a, Quat b, float t) {
    return slerp(a, b, t);
}
}  // namespace

// Registering a name again replaces its function, also behind pointers already handed out by
// findProceduralClip.
void registerProceduralClip(const std::string& name, ProceduralClip fn) {
    procedurals()[name] = std::move(fn);
}

const ProceduralClip* findProceduralClip(const std::string& name) {
    auto it = procedurals().find(name);
    return it == procedurals().end() ? nullptr : &it->second;
}

void AnimClip::sample(float t, const Animator& a, Pose& out) const {
    // A clip of 2 seconds that doesn't loop stays at 2 when sampled at 5. With no positive length
    // the time is used as given.
    if (length > 0) t = loop ? mathf::repeat(t, length) : mathf::clamp(t, 0.0f, length);
    // A procedural clip takes over completely; its tracks are not sampled.
    if (!procedural.empty()) {
        if (const ProceduralClip* fn = findProceduralClip(procedural)) (*fn)(out, t, a);
        return;
    }
    for (const AnimTrack& tr : tracks) {
        BonePose& bp = out[tr.path];
        // Assigned only when the track keys this channel, so a value already in the pose survives
        // otherwise.
        if (auto p = sampleChannel<Vec3>(
                tr.keys, t,
                [](const AnimKey& k) -> const std::optional<Vec3>& { return k.position; }, lerp3))
            bp.position = p;
        if (auto r = sampleChannel<Quat>(
                tr.keys, t,
                [](const AnimKey& k) -> const std::optional<Quat>& { return k.rotation; }, slerpQ))
            bp.rotation = r;
    }
}

AnimClip AnimClip::fromJson(const std::string& name, const nlohmann::json& j) {
    AnimClip c;
    c.name = name;
    c.length = j.value("length", 1.0f);
    c.loop = j.value("loop", true);
    c.procedural = j.value("procedural", std::string());
    // Fails at load time, as sample would silently leave the pose unchanged.
    if (!c.procedural.empty() && !findProceduralClip(c.procedural))
        throw std::runtime_error("no procedural clip \"" + c.procedural + "\"");
    for (const auto& tj : j.value("tracks", nlohmann::json::array())) {
        AnimTrack tr;
        tr.path = tj.value("path", std::string());
        for (const auto& kj : tj.at("keys")) {
            AnimKey k;
            k.time = kj.at("t").get<float>();
            if (kj.contains("pos")) k.position = vec3(kj["pos"]);
            if (kj.contains("rot")) k.rotation = Quat::euler(vec3(kj["rot"]));
            tr.keys.push_back(k);
        }
        // sampleChannel relies on this order; the stable sort keeps keys of equal time as the file
        // lists them.
        std::stable_sort(tr.keys.begin(), tr.keys.end(),
                         [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        c.tracks.push_back(std::move(tr));
    }
    return c;
}

void applyPose(GameObject& root, const Pose& pose) {
    for (const auto& [path, bp] : pose) {
        GameObject* o = path.empty() ? &root : root.findChild(path);
        // Bones this object doesn't have are skipped, so a pose may cover more than the model.
        if (!o) continue;
        if (bp.position) o->setLocalPosition(*bp.position);
        if (bp.rotation) o->setLocalRotation(*bp.rotation);
    }
}

// Channels set in both poses are mixed, 0 giving a and 1 giving b. One set in a single pose is
// taken whole, whatever t is, since there is nothing to mix it with.
Pose blendPoses(const Pose& a, const Pose& b, float t) {
    Pose out = a;
    for (const auto& [path, pb] : b) {
        BonePose& o = out[path];
        if (pb.position)
            o.position = o.position ? lerp3(*o.position, *pb.position, t) : pb.position;
        if (pb.rotation)
            o.rotation = o.rotation ? slerp(*o.rotation, *pb.rotation, t) : pb.rotation;
    }
    return out;
}

}  // namespace engine
