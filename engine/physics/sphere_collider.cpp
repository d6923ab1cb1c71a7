#include "engine/physics/sphere_collider.h"

#include "engine/assets/fields.h"

namespace engine {

ShapeDesc SphereCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace engine

using engine::SphereCollider;
REGISTER_COMPONENT(SphereCollider) {
    c.field("isTrigger", &SphereCollider::isTrigger);
    c.field("center", &SphereCollider::center);
    c.field("radius", &SphereCollider::radius);
}
