#include "engine/physics/box_collider.h"

#include "engine/assets/fields.h"

namespace engine {

ShapeDesc BoxCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::fitBounds(Vec3 localMin, Vec3 localMax) {
    center = (localMin + localMax) * 0.5f;
    size = localMax - localMin;
}

}  // namespace engine

using engine::BoxCollider;
REGISTER_COMPONENT(BoxCollider) {
    c.field("isTrigger", &BoxCollider::isTrigger);
    c.field("center", &BoxCollider::center);
    c.field("size", &BoxCollider::size);
}
