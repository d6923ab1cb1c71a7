/*
 * Turns a character joint's settings into a cone-twist description.
 */
#include "engine/physics/character_joint.h"

#include "engine/assets/fields.h"

namespace engine {

JointDesc CharacterJoint::desc() const {
    // The base description comes first; the swing axis and limits are then laid over it.
    JointDesc s = baseDesc(JointDesc::ConeTwist);
    s.secondaryAxis = swingAxis;
    // Always on, so a limit of 0 isn't a way to switch limits off.
    s.useLimits = true;
    s.twist = twistLimit;
    s.swing1 = swing1Limit;
    s.swing2 = swing2Limit;
    return s;
}

}  // namespace engine

using engine::CharacterJoint;
REGISTER_COMPONENT(CharacterJoint) {
    REGISTER_FIELD(connectedBody);
    REGISTER_FIELD(anchor);
    REGISTER_FIELD(axis);
    REGISTER_FIELD(swingAxis);
    REGISTER_FIELD(enableCollision);
    REGISTER_FIELD(twistLimit);
    REGISTER_FIELD(swing1Limit);
    REGISTER_FIELD(swing2Limit);
}
