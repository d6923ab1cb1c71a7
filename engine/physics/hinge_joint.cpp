#include "engine/physics/hinge_joint.h"

#include "engine/assets/fields.h"

namespace engine {

JointDesc HingeJoint::desc() const {
    JointDesc s = baseDesc(JointDesc::Hinge);
    s.useLimits = useLimits;
    s.lowLimit = minAngle;
    s.highLimit = maxAngle;
    return s;
}

}  // namespace engine

using engine::HingeJoint;
REGISTER_COMPONENT(HingeJoint) {
    c.field("connectedBody", &HingeJoint::connectedBody);
    c.field("anchor", &HingeJoint::anchor);
    c.field("axis", &HingeJoint::axis);
    c.field("enableCollision", &HingeJoint::enableCollision);
    c.field("useLimits", &HingeJoint::useLimits);
    c.field("minAngle", &HingeJoint::minAngle);
    c.field("maxAngle", &HingeJoint::maxAngle);
}
