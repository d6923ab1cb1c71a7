/*
 * Passes a collider's enabling, disabling and changed settings on to the physics world; world_ is
 * set only while the collider is registered there, so a second disable or a later destructor does
 * nothing.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->remove(this);
}

void Collider::onEnable() {
    if (!world_) PhysicsWorld::of(obj().scene()).add(this);
}

void Collider::onDisable() {
    if (world_) world_->remove(this);
}

void Collider::setTrigger(bool trigger) {
    set(isTrigger_, trigger);
}

void Collider::setCenter(Vec3 center) {
    set(center_, center);
}

void Collider::changed() {
    if (world_) world_->changed(this);
}

// A collider whose record is not live yet, such as one just added, searches up its parents
// instead.
Rigidbody* Collider::attachedRigidbody() const {
    // In the world, the world knows: its body, or none for a static.
    if (auto* s = static_cast<ColliderState*>(state_); s && s->live)
        return s->owner ? s->owner->rb : nullptr;
    return bodyAbove(obj());
}

}  // namespace engine
