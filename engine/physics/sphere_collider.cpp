/*
 * Describes the sphere with its unscaled radius, leaving scale to makeShape(), and registers the
 * radius through its setter, not the raw field.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/physics_fields.h"

namespace engine {

ShapeDesc SphereCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace engine

using engine::SphereCollider;
REGISTER_COMPONENT(SphereCollider) {
    engine::colliderFields(c);
    c.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}
