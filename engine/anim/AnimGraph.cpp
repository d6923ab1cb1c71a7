/*
 * Builds animation graphs from JSON and checks the names in them while reading, so that a bad
 * state or parameter name shows up at load time and not in the middle of playback. load finds the
 * file and hands the parsed text to fromJson, which reads parameters, clips, states, the default
 * state and transitions in that order, because the later parts are checked against the earlier
 * ones. Errors travel up as exceptions; load turns them into a log line and a graph with one still
 * state.
 */
#include "engine/anim/AnimGraph.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// The object must hold exactly one entry, and its key picks the type: {"float": 2} gives a Float
// with f = 2.
AnimParam readParam(const std::string& name, const nlohmann::json& j) {
    if (!j.is_object() || j.size() != 1)
        throw std::runtime_error("parameter \"" + name + "\": expected {\"<type>\": default}");
    const std::string& type = j.begin().key();
    const auto& v = j.begin().value();
    AnimParam p;
    if (type == "float") {
        p.type = AnimParamType::Float;
        p.f = v.get<float>();
    } else if (type == "int") {
        p.type = AnimParamType::Int;
        p.i = v.get<int>();
    } else if (type == "bool" || type == "trigger") {
        p.type = type == "bool" ? AnimParamType::Bool : AnimParamType::Trigger;
        // Numbers are accepted too: 0 is false, 1 or 0.5 is true. A string makes get throw.
        p.b = v.is_boolean() ? v.get<bool>() : v.get<float>() != 0;
    } else {
        throw std::runtime_error("parameter \"" + name + "\": unknown type \"" + type + "\"");
    }
    return p;
}

AnimCondition readCondition(const nlohmann::json& j) {
    using Op = AnimCondition::Op;
    AnimCondition c;
    if (j.contains("if")) {
        c.param = j["if"].get<std::string>();
        // op keeps its default, If.
        return c;
    }
    if (j.contains("ifNot")) {
        c.param = j["ifNot"].get<std::string>();
        c.op = Op::IfNot;
        return c;
    }
    c.param = j.at("param").get<std::string>();
    // The first key found in this order is used and the rest are ignored, so a range such as speed
    // above 1 and below 5 has to be written as two conditions.
    static const std::pair<const char*, Op> ops[] = {
        {">", Op::Greater}, {"<", Op::Less}, {"==", Op::Equals}, {"!=", Op::NotEquals}};
    for (auto [key, op] : ops)
        if (j.contains(key)) {
            c.op = op;
            c.value = j[key].get<float>();
            return c;
        }
    throw std::runtime_error("condition on \"" + c.param + "\" has no comparison");
}
}  // namespace

// If two states share a name, the first one is found.
int AnimGraph::stateIndex(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// Null when the state names no known clip, as the still state from load does. The pointer goes
// into the clips map, so it must not outlive the graph.
const AnimClip* AnimGraph::clipOf(const AnimState& s) const {
    auto it = clips.find(s.clip);
    return it == clips.end() ? nullptr : &it->second;
}

std::shared_ptr<AnimGraph> AnimGraph::fromJson(const std::string& name, const nlohmann::json& j) {
    auto g = std::make_shared<AnimGraph>();
    g->name = name;
    // A named object, so that the references below have something to bind to when a section is
    // absent.
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& params = j.contains("parameters") ? j["parameters"] : none;
    for (const auto& [pn, pj] : params.items()) g->parameters.emplace_back(pn, readParam(pn, pj));
    const nlohmann::json& clips = j.contains("clips") ? j["clips"] : none;
    for (const auto& [cn, cj] : clips.items()) g->clips.emplace(cn, AnimClip::fromJson(cn, cj));
    for (const auto& sj : j.at("states")) {
        AnimState s;
        s.name = sj.at("name").get<std::string>();
        s.clip = sj.value("clip", std::string());
        s.speed = sj.value("speed", 1.0f);
        if (!s.clip.empty() && !g->clips.count(s.clip))
            throw std::runtime_error("state \"" + s.name + "\": no clip \"" + s.clip + "\"");
        g->states.push_back(std::move(s));
    }
    // Must come before the default is read, since front() on an empty list is undefined.
    if (g->states.empty()) throw std::runtime_error("no states");
    g->defaultState = j.value("default", g->states.front().name);
    if (g->stateIndex(g->defaultState) < 0)
        throw std::runtime_error("no default state \"" + g->defaultState + "\"");
    for (const auto& tj : j.value("transitions", nlohmann::json::array())) {
        AnimTransition t;
        t.from = tj.at("from").get<std::string>();
        t.to = tj.at("to").get<std::string>();
        t.duration = tj.value("duration", 0.1f);
        t.exitTime = tj.value("exitTime", -1.0f);
        for (const auto& cj : tj.value("conditions", nlohmann::json::array()))
            t.conditions.push_back(readCondition(cj));
        // "*" is accepted only as a source: the target is later turned into a state index, so it
        // has to name a real state.
        if ((t.from != "*" && g->stateIndex(t.from) < 0) || g->stateIndex(t.to) < 0)
            throw std::runtime_error("transition " + t.from + " -> " + t.to + ": no such state");
        for (const auto& c : t.conditions) {
            bool known = false;
            for (const auto& p : g->parameters) known |= p.first == c.param;
            if (!known)
                throw std::runtime_error("transition condition on unknown \"" + c.param + "\"");
        }
        g->transitions.push_back(std::move(t));
    }
    return g;
}

std::shared_ptr<AnimGraph> AnimGraph::load(const std::string& name) {
    std::filesystem::path dir = Engine::exists() ? Engine::current().config().assetDir : "assets";
    std::filesystem::path path = dir / "anim" / (name + ".json");
    try {
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot be read");
        return fromJson(name, nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        log("animation graph \"", name, "\" (", path.string(), "): ", e.what(),
            "; the animator holds its pose");
        // One still state, so the scene that names the graph still loads.
        auto still = std::make_shared<AnimGraph>();
        still->name = name;
        // With an empty clip name there is nothing to sample, so the animator applies an empty
        // pose.
        still->states.push_back({"Still", "", 1});
        still->defaultState = "Still";
        return still;
    }
}

namespace {
// The variable exists only so that its initializer registers the loader during static
// initialization.
[[maybe_unused]] const bool g_graphKind = registerAssetKind<AnimGraph>(
    "animgraph", [](const std::string& n) { return AnimGraph::load(n); });
}

}  // namespace engine
