#pragma once
// Runs every active, enabled animator of the scene once a frame, after the frame steps,
// sequences and repeated calls and before the late frame steps (so late steps see the pose).
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {

class Animator;
class Scene;

class AnimationSystem : public SceneSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Animation;
    explicit AnimationSystem(Scene& s) : scene_(s) {}
    void add(Animator* a);
    void afterUpdate() override;

  private:
    Scene& scene_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
