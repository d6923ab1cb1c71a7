#include "engine/physics/capsule_collider.h"

#include "engine/assets/fields.h"

namespace engine {

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction < 0 || direction > 2 ? 1 : direction;
    return s;
}

}  // namespace engine

using engine::CapsuleCollider;
REGISTER_COMPONENT(CapsuleCollider) {
    c.field("isTrigger", &CapsuleCollider::isTrigger);
    c.field("center", &CapsuleCollider::center);
    c.field("radius", &CapsuleCollider::radius);
    c.field("height", &CapsuleCollider::height);
    c.field("direction", &CapsuleCollider::direction);
}
