#include "engine/physics/character_joint.h"

#include "engine/assets/fields.h"

namespace engine {

JointDesc CharacterJoint::desc() const {
    JointDesc s = baseDesc(JointDesc::ConeTwist);
    s.secondaryAxis = swingAxis;
    s.useLimits = true;
    s.twist = twistLimit;
    s.swing1 = swing1Limit;
    s.swing2 = swing2Limit;
    return s;
}

}  // namespace engine

using engine::CharacterJoint;
REGISTER_COMPONENT(CharacterJoint) {
    c.field("connectedBody", &CharacterJoint::connectedBody);
    c.field("anchor", &CharacterJoint::anchor);
    c.field("axis", &CharacterJoint::axis);
    c.field("swingAxis", &CharacterJoint::swingAxis);
    c.field("enableCollision", &CharacterJoint::enableCollision);
    c.field("twistLimit", &CharacterJoint::twistLimit);
    c.field("swing1Limit", &CharacterJoint::swing1Limit);
    c.field("swing2Limit", &CharacterJoint::swing2Limit);
}
