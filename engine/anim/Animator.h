#pragma once
// The animation controller of an object: float, int, bool and trigger parameters drive its
// state graph; each frame (after the frame steps and sequences, before the late steps) it moves
// the current state's clip on by the scaled frame time, cross-fades into the next state during
// a transition, writes the pose onto the object's children, then runs the IK pass: components
// that receive it (AnimatorIKReceiver, on the same object or added by addIKReceiver) set their
// goals, and a HumanoidIK on the same object solves them.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimGraph.h"
#include "engine/core/component.h"

namespace engine {

class Animator;

class AnimatorIKReceiver {
  public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void onAnimatorIK(Animator& animator) = 0;
};

class Animator : public Component {
  public:
    Asset<AnimGraph> graph;
    float speed = 1;  // playback speed of every state

    // Graphs made in code (tests, tools).
    void setGraph(std::shared_ptr<AnimGraph> g);

    // Parameters. Unknown names log one line (once per name) and read 0 / false.
    void setFloat(const std::string& name, float v);
    void setInteger(const std::string& name, int v);
    void setBool(const std::string& name, bool v);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    float getFloat(const std::string& name) const;
    int getInteger(const std::string& name) const;
    bool getBool(const std::string& name) const;  // bools and triggers
    bool hasParameter(const std::string& name) const;

    // Jumps to a state at once, with no cross-fade; unknown states log and change nothing.
    void play(const std::string& state);
    const std::string& currentState() const;
    // Time in the current state's clip as a fraction of its length (grows past 1 while looping).
    float normalizedTime() const;
    bool inTransition() const { return next_ >= 0; }
    const std::string& nextState() const;

    void addIKReceiver(Component* c);
    // One animation step of dt seconds; the animation system calls it every frame.
    void step(float dt);

    void setup() override;

  private:
    AnimParam* param(const std::string& name, bool quiet = false) const;
    bool holds(const AnimCondition& c) const;
    void begin();
    void evaluate();
    void runIK();

    std::shared_ptr<AnimGraph> g_;
    mutable std::vector<std::pair<std::string, AnimParam>> params_;
    mutable std::vector<std::string> unknownLogged_;
    std::vector<Ref<Component>> receivers_;
    int state_ = -1, next_ = -1;
    float time_ = 0, nextTime_ = 0, blend_ = 0, blendDuration_ = 0;
};

}  // namespace engine
