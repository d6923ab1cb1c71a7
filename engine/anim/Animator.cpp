/*
 * Plays a state graph on an object. Each step picks a transition if one is due, moves the clip
 * times on, samples one or two clips into a pose, writes it to the bones and then runs the IK pass
 * over it. state_ and next_ are indices into the graph's states, with -1 for none, and a next_ of
 * 0 or more means a cross-fade is running. g_ is the graph that these indices and params_ belong
 * to; when it differs from the public graph field, begin has to run before either is used.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/HumanoidIK.h"
#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// currentState and nextState return references, so their empty result needs an object that
// outlives the call.
const std::string kNone;
}

void Animator::setup() {
    scene().system<AnimationSystem>().add(this);
}

// Restarts playback even when g is the graph already running, since begin is called without a
// comparison.
void Animator::setGraph(std::shared_ptr<AnimGraph> g) {
    graph = {g ? g->name : std::string(), g};
    g_.reset();
    begin();
}

void Animator::begin() {
    g_ = graph.ptr;
    params_.clear();
    state_ = next_ = -1;
    time_ = nextTime_ = blend_ = 0;
    if (!g_) return;
    // A copy, so that setting parameters changes this animator and not the graph, which others may
    // share.
    params_ = g_->parameters;
    state_ = g_->stateIndex(g_->defaultState);
}

// The result points into params_ and is valid only until begin refills it. The const getters can
// be the first to notice a newly assigned graph, which is why begin is reached through a
// const_cast.
AnimParam* Animator::param(const std::string& name, bool quiet) const {
    if (g_ != graph.ptr) const_cast<Animator*>(this)->begin();
    for (auto& [n, p] : params_)
        if (n == name) return &p;
    // The list of logged names survives a change of graph, so a name is reported once per
    // animator.
    if (!quiet &&
        std::find(unknownLogged_.begin(), unknownLogged_.end(), name) == unknownLogged_.end()) {
        unknownLogged_.push_back(name);
        log("animator on \"", gameObject() ? obj().name() : std::string(), "\": no parameter \"",
            name, "\"");
    }
    return nullptr;
}

void Animator::setFloat(const std::string& n, float v) {
    // Both number fields are kept in step, so either getter works: after setFloat with 2.7,
    // getInteger gives 2.
    if (AnimParam* p = param(n)) p->f = v, p->i = static_cast<int>(v);
}
void Animator::setInteger(const std::string& n, int v) {
    if (AnimParam* p = param(n)) p->i = v, p->f = static_cast<float>(v);
}
void Animator::setBool(const std::string& n, bool v) {
    if (AnimParam* p = param(n)) p->b = v;
}
void Animator::setTrigger(const std::string& n) {
    setBool(n, true);
}
void Animator::resetTrigger(const std::string& n) {
    setBool(n, false);
}
float Animator::getFloat(const std::string& n) const {
    const AnimParam* p = param(n);
    return p ? p->f : 0.0f;
}
int Animator::getInteger(const std::string& n) const {
    const AnimParam* p = param(n);
    return p ? p->i : 0;
}
bool Animator::getBool(const std::string& n) const {
    const AnimParam* p = param(n);
    return p && p->b;
}
bool Animator::hasParameter(const std::string& n) const {
    return param(n, true) != nullptr;
}

void Animator::play(const std::string& state) {
    if (g_ != graph.ptr) begin();
    int i = g_ ? g_->stateIndex(state) : -1;
    if (i < 0) {
        log("animator on \"", obj().name(), "\": no state \"", state, "\"");
        return;
    }
    // Dropping next_ abandons a running cross-fade. Its time and blend need no reset, as evaluate
    // clears them when the next one starts.
    state_ = i;
    next_ = -1;
    time_ = 0;
}

const std::string& Animator::currentState() const {
    return g_ && state_ >= 0 ? g_->states[state_].name : kNone;
}

const std::string& Animator::nextState() const {
    return g_ && next_ >= 0 ? g_->states[next_].name : kNone;
}

// A clip of length 2 at time 3 gives 1.5. Without a clip, or with length 0, the result is plain
// seconds, and exit times are then compared with seconds.
float Animator::normalizedTime() const {
    if (!g_ || state_ < 0) return 0;
    const AnimClip* c = g_->clipOf(g_->states[state_]);
    return c && c->length > 0 ? time_ / c->length : time_;
}

bool Animator::holds(const AnimCondition& c) const {
    const AnimParam* p = param(c.param, true);
    // A condition on an unknown parameter fails, even an IfNot.
    if (!p) return false;
    using Op = AnimCondition::Op;
    float v = p->type == AnimParamType::Int ? static_cast<float>(p->i) : p->f;
    switch (c.op) {
        case Op::If:
            return p->b;
        case Op::IfNot:
            return !p->b;
        case Op::Greater:
            return v > c.value;
        case Op::Less:
            return v < c.value;
        case Op::Equals:
            return v == c.value;
        case Op::NotEquals:
            return v != c.value;
    }
    return false;
}

// Starts the first transition, in graph order, that may leave the current state. An empty
// condition list counts as holding, so such a transition waits only for its exit time, if it has
// one.
void Animator::evaluate() {
    if (next_ >= 0) return;  // one transition at a time
    const std::string& cur = g_->states[state_].name;
    for (const AnimTransition& t : g_->transitions) {
        // A "*" transition does not lead back into the current state, or it would restart that
        // state for as long as its conditions held. One that names the state as its own source may
        // do so.
        bool fromHere = t.from == cur || (t.from == "*" && t.to != cur);
        if (!fromHere || (t.exitTime >= 0 && normalizedTime() < t.exitTime)) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const AnimCondition& c) { return holds(c); }))
            continue;
        // Triggers are cleared only once the whole list holds, so a trigger set early stays set
        // until its other conditions are met.
        for (const AnimCondition& c : t.conditions)
            if (AnimParam* p = param(c.param, true); p && p->type == AnimParamType::Trigger)
                p->b = false;
        next_ = g_->stateIndex(t.to);
        nextTime_ = 0;
        blend_ = 0;
        blendDuration_ = t.duration;
        return;
    }
}

void Animator::step(float dt) {
    if (g_ != graph.ptr) begin();
    if (!g_ || state_ < 0) return;
    evaluate();
    time_ += dt * speed * g_->states[state_].speed;
    if (next_ >= 0) {
        nextTime_ += dt * speed * g_->states[next_].speed;
        // The fade runs on unscaled dt, so speed does not change how long it takes: with duration
        // 0.25 and dt 0.125, blend_ goes 0.5, then 1. A duration of 0 finishes in this same step.
        blend_ = blendDuration_ > 0 ? blend_ + dt / blendDuration_ : 1.0f;
        if (blend_ >= 1) {
            state_ = next_;
            // The new state keeps the time it gained during the fade, so its clip does not jump
            // back to the start.
            time_ = nextTime_;
            next_ = -1;
            evaluate();  // a chain of transitions whose conditions already hold moves on
        }
    }
    Pose pose;
    if (const AnimClip* c = g_->clipOf(g_->states[state_])) c->sample(time_, *this, pose);
    if (next_ >= 0) {
        Pose to;
        if (const AnimClip* c = g_->clipOf(g_->states[next_])) c->sample(nextTime_, *this, to);
        pose = blendPoses(pose, to, blend_);
    }
    applyPose(obj(), pose);
    runIK();
}

void Animator::addIKReceiver(Component* c) {
    if (c && detail::componentAs<AnimatorIKReceiver>(c)) receivers_.emplace_back(c);
}

// Receivers are gathered before the first call, so a callback that adds components or receivers
// does not disturb the lists being walked.
void Animator::runIK() {
    std::vector<Component*> rs;
    for (auto& c : obj().components())
        if (detail::componentAs<AnimatorIKReceiver>(c.get()) && c->enabled() && !c->removed())
            rs.push_back(c.get());
    // Dead references go first, because the loop below dereferences each one.
    std::erase_if(receivers_, [](const Ref<Component>& r) { return !r; });
    // The search skips receivers that are already listed, so one on this object that was also
    // added by hand is called once.
    for (auto& r : receivers_)
        if (r->isActiveAndEnabled() && std::find(rs.begin(), rs.end(), r.get()) == rs.end())
            rs.push_back(r.get());
    for (Component* c : rs)
        guard(c, "onAnimatorIK",
              [this, c] { detail::componentAs<AnimatorIKReceiver>(c)->onAnimatorIK(*this); });
    // Solved last, so that goals set by the receivers take effect in this same frame.
    if (auto* ik = getComponent<HumanoidIK>(); ik && ik->enabled()) ik->solve();
}

REGISTER_COMPONENT(Animator) {
    REGISTER_FIELD(graph);
    REGISTER_FIELD(speed);
    c.method("play", &Animator::play);
}

}  // namespace engine
