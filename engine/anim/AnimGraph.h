#pragma once
// An animator's state graph: parameters with their defaults, clips, states (each playing one
// clip) and transitions between states on parameter conditions. Written as assets/anim/<name>.json
// and named from an Animator's "graph" field as {"animgraph": "rider"}:
//   {"parameters": {"speed": {"float": 0}, "gear": {"int": 1}, "grounded": {"bool": true},
//                   "crash": {"trigger": false}},
//    "clips": {"ride": {"length": 1, "tracks": [...]}, "lean": {"procedural": "lean"}},
//    "states": [{"name": "Ride", "clip": "ride", "speed": 1}, ...],
//    "default": "Ride",
//    "transitions": [{"from": "Ride", "to": "Fall", "duration": 0.2, "exitTime": -1,
//                     "conditions": [{"if": "crash"}, {"param": "speed", ">": 1}]}]}
// "from": "*" leaves any state. Conditions: {"if": p} (bool true or trigger set), {"ifNot": p},
// {"param": p, ">" | "<" | "==" | "!=": number}. The first transition whose conditions hold
// (and whose exit time, a fraction of the state's clip, has passed) is taken; the triggers it
// tested are used up.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/assets/asset.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParam {
    AnimParamType type = AnimParamType::Float;
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers
};

struct AnimCondition {
    enum class Op { If, IfNot, Greater, Less, Equals, NotEquals };
    std::string param;
    Op op = Op::If;
    float value = 0;
};

struct AnimTransition {
    std::string from;  // "*": any state
    std::string to;
    std::vector<AnimCondition> conditions;
    float duration = 0.1f;  // cross-fade, seconds
    float exitTime = -1;    // >= 0: only once the state's clip has played this fraction
};

struct AnimState {
    std::string name;
    std::string clip;
    float speed = 1;
};

class AnimGraph {
  public:
    std::string name;
    std::vector<std::pair<std::string, AnimParam>> parameters;
    std::unordered_map<std::string, AnimClip> clips;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;

    int stateIndex(const std::string& n) const;  // -1 when there is none
    const AnimClip* clipOf(const AnimState& s) const;

    // Throws std::runtime_error naming what is wrong.
    static std::shared_ptr<AnimGraph> fromJson(const std::string& name, const nlohmann::json& j);
    // assets/anim/<name>.json of the running engine; a graph that cannot be used logs one
    // line and gives a single still state.
    static std::shared_ptr<AnimGraph> load(const std::string& name);
};

}  // namespace engine
