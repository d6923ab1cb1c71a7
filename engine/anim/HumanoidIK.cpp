/*
 * Pulls the hands and feet of a posed rig towards world-space goals. solve takes each limb in
 * turn: it refreshes the goal from the target object if there is one, finds the three bones
 * through a cache, bends the limb towards the weighted position and then turns the end bone.
 * goals_, bones_ and the local limb tables are all indexed by the values of IKGoal, so their order
 * must stay left arm, right arm, left leg, right leg.
 */
#include "engine/anim/HumanoidIK.h"

#include "engine/anim/RiderRig.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"

namespace engine {

HumanoidIK::HumanoidIK()
    : leftArm(riderrig::leftArm()),
      rightArm(riderrig::rightArm()),
      leftLeg(riderrig::leftLeg()),
      rightLeg(riderrig::rightLeg()) {}

void HumanoidIK::setIKPosition(IKGoal g, Vec3 p) {
    goals_[idx(g)].position = p;
}
void HumanoidIK::setIKRotation(IKGoal g, Quat q) {
    goals_[idx(g)].rotation = q;
}
void HumanoidIK::setIKPositionWeight(IKGoal g, float w) {
    goals_[idx(g)].positionWeight = mathf::clamp01(w);
}
void HumanoidIK::setIKRotationWeight(IKGoal g, float w) {
    goals_[idx(g)].rotationWeight = mathf::clamp01(w);
}

GameObject* HumanoidIK::endBone(IKGoal g) const {
    const std::vector<std::string>* chains[] = {&leftArm, &rightArm, &leftLeg, &rightLeg};
    const auto& c = *chains[idx(g)];
    return c.size() == 3 ? obj().findChild(c[2]) : nullptr;
}

// The chain must have three entries, which solve checks before calling. Missing bones are cached
// as null too, so a failed lookup is not repeated until the paths or the scene's shape change.
const HumanoidIK::Bones& HumanoidIK::limbBones(size_t limb, const std::vector<std::string>& chain) {
    Bones& b = bones_[limb];
    const uint64_t shape = obj().scene().shapeStamp();
    if (b.found && b.shape == shape && b.paths == chain) return b;
    b.paths = chain;
    b.shape = shape;
    b.found = true;
    b.upper = obj().findChild(chain[0]);
    b.lower = obj().findChild(chain[1]);
    b.end = obj().findChild(chain[2]);
    return b;
}

void HumanoidIK::solve() {
    struct Limb {
        const std::vector<std::string>& chain;
        Vec3 hint;
        const Ref<GameObject>& target;
        float weight;
    } limbs[] = {{leftArm, leftArmHint, leftHandTarget, leftHandWeight},
                 {rightArm, rightArmHint, rightHandTarget, rightHandWeight},
                 {leftLeg, leftLegHint, leftFootTarget, leftFootWeight},
                 {rightLeg, rightLegHint, rightFootTarget, rightFootWeight}};
    for (size_t i = 0; i < 4; ++i) {
        Limb& l = limbs[i];
        Goal& g = goals_[i];
        // A live target overwrites position, rotation and both weights, so values set from code
        // for this limb do not last past this point.
        if (GameObject* t = l.target.get()) {
            g.position = t->position();
            g.rotation = t->rotation();
            g.positionWeight = g.rotationWeight = mathf::clamp01(l.weight);
        }
        if ((g.positionWeight <= 0 && g.rotationWeight <= 0) || l.chain.size() != 3) continue;
        const Bones& b = limbBones(i, l.chain);
        GameObject *upper = b.upper, *lower = b.lower, *end = b.end;
        if (!upper || !lower || !end) continue;
        if (g.positionWeight > 0) {
            const TwoBoneChain joints = chainPositions(*upper, *lower, *end);
            Vec3 from = joints.end;
            // The weight moves the target, not the joints: with the hand at x = 1, the goal at x =
            // 3 and weight 0.25, the limb is solved for x = 1.5.
            Vec3 target = from + (g.position - from) * g.positionWeight;
            applyTwoBone(*upper, *lower, joints, target, obj().transformDirection(l.hint));
        }
        // Comes after the position step, because turning the upper and lower bones also turns an
        // end bone that hangs below them.
        if (g.rotationWeight > 0)
            end->setRotation(slerp(end->rotation(), g.rotation, g.rotationWeight));
    }
}

REGISTER_COMPONENT(HumanoidIK) {
    REGISTER_FIELD(leftArm);
    REGISTER_FIELD(rightArm);
    REGISTER_FIELD(leftLeg);
    REGISTER_FIELD(rightLeg);
    REGISTER_FIELD(leftArmHint);
    REGISTER_FIELD(rightArmHint);
    REGISTER_FIELD(leftLegHint);
    REGISTER_FIELD(rightLegHint);
    REGISTER_FIELD(leftHandTarget);
    REGISTER_FIELD(rightHandTarget);
    REGISTER_FIELD(leftFootTarget);
    REGISTER_FIELD(rightFootTarget);
    REGISTER_FIELD(leftHandWeight);
    REGISTER_FIELD(rightHandWeight);
    REGISTER_FIELD(leftFootWeight);
    REGISTER_FIELD(rightFootWeight);
}

}  // namespace engine
