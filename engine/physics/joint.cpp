/*
 * Adds joints to the physics world and removes them, and fills the part of the description that
 * the joint kinds share.
 */
#include "engine/physics/joint.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->remove(this);
}

void Joint::onEnable() {
    if (!world_) PhysicsWorld::of(obj().scene()).add(this);
}

void Joint::onDisable() {
    if (world_) world_->remove(this);
}

// A record alone is not enough: the joint holds only once its constraint exists.
bool Joint::holding() const {
    auto* s = static_cast<const JointState*>(state_);
    return s && s->constraint;
}

JointDesc Joint::baseDesc(JointDesc::Kind kind) const {
    JointDesc s;
    s.kind = kind;
    s.anchor = anchor;
    s.axis = axis;
    s.enableCollision = enableCollision;
    return s;
}

}  // namespace engine
