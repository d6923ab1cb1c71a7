#include "engine/physics/fixed_joint.h"

#include "engine/assets/fields.h"

using engine::FixedJoint;
REGISTER_COMPONENT(FixedJoint) {
    c.field("connectedBody", &FixedJoint::connectedBody);
    c.field("anchor", &FixedJoint::anchor);
    c.field("enableCollision", &FixedJoint::enableCollision);
}
