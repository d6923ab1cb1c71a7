#pragma once
// Hand and foot goals of a humanoid rig, solved by two-bone inverse kinematics after its
// animator has posed it (see Animator). Each limb is three bone paths under this object
// (upper, lower, end); a goal has a world position and rotation and a weight for each: 0 leaves
// the limb to the animation, 1 puts the end bone on the goal. Goals set from code keep their
// values until set again; a limb with a target object follows that object with its weight.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

enum class IKGoal { LeftHand = 0, RightHand = 1, LeftFoot = 2, RightFoot = 3 };

class HumanoidIK : public Component {
  public:
    HumanoidIK();

    // Bone paths (upper, lower, end) under this object; the rider rig's names by default.
    std::vector<std::string> leftArm, rightArm, leftLeg, rightLeg;
    // Which way elbows and knees bend, in this object's frame.
    Vec3 leftArmHint{-0.3f, -0.3f, -1}, rightArmHint{0.3f, -0.3f, -1};
    Vec3 leftLegHint{-0.1f, 0, 1}, rightLegHint{0.1f, 0, 1};
    // Optional target objects and their weights (position and rotation alike).
    Ref<GameObject> leftHandTarget, rightHandTarget, leftFootTarget, rightFootTarget;
    float leftHandWeight = 1, rightHandWeight = 1, leftFootWeight = 1, rightFootWeight = 1;

    void setIKPosition(IKGoal g, Vec3 worldPosition);
    void setIKRotation(IKGoal g, Quat worldRotation);
    void setIKPositionWeight(IKGoal g, float w);
    void setIKRotationWeight(IKGoal g, float w);
    Vec3 getIKPosition(IKGoal g) const { return goals_[idx(g)].position; }
    Quat getIKRotation(IKGoal g) const { return goals_[idx(g)].rotation; }
    float getIKPositionWeight(IKGoal g) const { return goals_[idx(g)].positionWeight; }
    float getIKRotationWeight(IKGoal g) const { return goals_[idx(g)].rotationWeight; }

    // The end bone of a limb (nullptr when the rig lacks it).
    GameObject* endBone(IKGoal g) const;
    // Moves the limbs onto their goals; the animator calls it after its IK receivers.
    void solve();

  private:
    struct Goal {
        Vec3 position{};
        Quat rotation{};
        float positionWeight = 0, rotationWeight = 0;
    };
    // A limb's bones as last found under this object, and the paths and scene shape they
    // were found for: looked up again only when either changed.
    struct Bones {
        std::vector<std::string> paths;
        uint64_t shape = 0;
        bool found = false;
        GameObject *upper = nullptr, *lower = nullptr, *end = nullptr;
    };
    static size_t idx(IKGoal g) { return static_cast<size_t>(g); }
    const Bones& limbBones(size_t limb, const std::vector<std::string>& chain);
    std::array<Goal, 4> goals_{};
    std::array<Bones, 4> bones_{};
};

}  // namespace engine
