/*
 * Keeps weak references to the animators that register themselves in setup, and steps the usable
 * ones with the frame's delta time.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"

namespace engine {

void AnimationSystem::add(Animator* a) {
    animators_.emplace_back(a);
}

void AnimationSystem::afterUpdate() {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    float dt = scene_.engine().time().deltaTime;
    // Copied: an IK pass may add animators.
    std::vector<Ref<Animator>> now = animators_;
    for (auto& r : now) {
        Animator* a = r.get();
        // Checked again for each animator, because a step earlier in this loop may have destroyed
        // or disabled it.
        if (!a || !a->isActiveAndEnabled() || a->removed() || a->obj().destroyed()) continue;
        guard(a, "animation", [a, dt] { a->step(dt); });
    }
}

}  // namespace engine
