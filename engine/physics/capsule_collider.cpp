/*
 * Describes a capsule collider to the physics code and registers its properties by getter and
 * setter.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/physics_fields.h"

namespace engine {

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    // An axis outside 0 to 2 falls back to y: 5 gives 1, while the stored value stays 5.
    s.direction = direction_ < 0 || direction_ > 2 ? 1 : direction_;
    return s;
}

}  // namespace engine

using engine::CapsuleCollider;
REGISTER_COMPONENT(CapsuleCollider) {
    engine::colliderFields(c);
    c.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    c.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    c.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}
