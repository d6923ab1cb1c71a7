/*
 * Registers the fields a FixedJoint loads; axis is not among them.
 */
#include "engine/physics/fixed_joint.h"

#include "engine/assets/fields.h"

using engine::FixedJoint;
REGISTER_COMPONENT(FixedJoint) {
    REGISTER_FIELD(connectedBody);
    REGISTER_FIELD(anchor);
    REGISTER_FIELD(enableCollision);
}
