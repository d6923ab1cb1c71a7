/*
 * Fills the hinge's description from its fields and registers them for loading.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/assets/fields.h"

namespace engine {

JointDesc HingeJoint::desc() const {
    JointDesc s = baseDesc(JointDesc::Hinge);
    s.useLimits = useLimits;
    // The limits stay in degrees and are copied even when useLimits is false.
    s.lowLimit = minAngle;
    s.highLimit = maxAngle;
    return s;
}

}  // namespace engine

using engine::HingeJoint;
REGISTER_COMPONENT(HingeJoint) {
    REGISTER_FIELD(connectedBody);
    REGISTER_FIELD(anchor);
    REGISTER_FIELD(axis);
    REGISTER_FIELD(enableCollision);
    REGISTER_FIELD(useLimits);
    REGISTER_FIELD(minAngle);
    REGISTER_FIELD(maxAngle);
}
