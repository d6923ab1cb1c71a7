#pragma once
// Animation clips: keyframes of local position and rotation per named child path of the animated
// object ("" is the object itself, "Spine/Head" walks down), or a procedural clip, a function of
// the time and the animator's parameters registered in code by name.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class GameObject;
class Animator;

// Local placement of the bones a clip moves, by child path.
struct BonePose {
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};
using Pose = std::map<std::string, BonePose>;

// A procedural clip writes the pose at time t (seconds); it may read the animator's parameters.
using ProceduralClip = std::function<void(Pose& out, float t, const Animator& a)>;
void registerProceduralClip(const std::string& name, ProceduralClip fn);
const ProceduralClip* findProceduralClip(const std::string& name);

struct AnimKey {
    float time = 0;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

struct AnimTrack {
    std::string path;
    std::vector<AnimKey> keys;  // by rising time
};

class AnimClip {
  public:
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    std::vector<AnimTrack> tracks;
    std::string procedural;  // name of a registered procedural clip, or empty

    // The pose at time t: looped clips wrap, others hold their last frame. Positions between
    // keys interpolate linearly, rotations by slerp.
    void sample(float t, const Animator& a, Pose& out) const;
    // {"length": 1, "loop": true, "tracks": [{"path": "Spine", "keys": [{"t": 0, "pos": [..],
    // "rot": [euler]}]}]} or {"procedural": "name", "length": 1}. Throws std::runtime_error.
    static AnimClip fromJson(const std::string& name, const nlohmann::json& j);
};

// Writes a pose onto the object's children; paths that are not there are skipped.
void applyPose(GameObject& root, const Pose& pose);
// Blends two poses: a bone moved by only one of them keeps that one's placement.
Pose blendPoses(const Pose& a, const Pose& b, float t);

}  // namespace engine
