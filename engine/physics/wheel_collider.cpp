/*
 * Registers wheels with the scene's PhysicsWorld and reads back what its last step left in them.
 * The contact, body and pose fields are filled in from outside; the getters here only combine them
 * with the objects' current placement.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_fields.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace engine {

WheelCollider::~WheelCollider() {
    if (world_) world_->remove(this);
}

void WheelCollider::onEnable() {
    if (!world_) PhysicsWorld::of(obj().scene()).add(this);
}

void WheelCollider::onDisable() {
    if (world_) world_->remove(this);
    // Without this, getGroundHit() would keep returning the last contact of a disabled wheel.
    grounded_ = false;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    // The stored pose is relative to the body, so it follows the body between steps. Before a pose
    // exists, the wheel object's own placement is used, without suspension travel or spin.
    if (hasPose_ && body_) {
        const GameObject& bo = body_->obj();
        position = bo.position() + bo.rotation() * wheelCenter_;
        rotation = (bo.rotation() * wheelRotation_).normalized();
        return;
    }
    position = obj().position() + obj().rotation() * center;
    rotation = obj().rotation();
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (body_) return body_;
    // Looks the body up directly while none has been set.
    return bodyAbove(obj());
}

}  // namespace engine

using engine::WheelCollider;
REGISTER_COMPONENT(WheelCollider) {
    REGISTER_FIELD(center);
    REGISTER_FIELD(radius);
    REGISTER_FIELD(mass);
    REGISTER_FIELD(suspensionDistance);
    REGISTER_FIELD(suspensionSpring);
    REGISTER_FIELD(forwardFriction);
    REGISTER_FIELD(sidewaysFriction);
    REGISTER_FIELD(motorTorque);
    REGISTER_FIELD(brakeTorque);
    REGISTER_FIELD(steerAngle);
    REGISTER_FIELD(layerMask);
}
