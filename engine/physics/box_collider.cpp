/*
 * Describes a box collider to the physics code as a centre and full size.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/physics_fields.h"

namespace engine {

ShapeDesc BoxCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Box;
    s.center = center();
    s.size = size_;
    return s;
}

// Bounds (0,0,0) to (2,4,2) give centre (1,2,1) and size (2,4,2).
void BoxCollider::fitBounds(Vec3 localMin, Vec3 localMax) {
    setCenter((localMin + localMax) * 0.5f);
    setSize(localMax - localMin);
}

}  // namespace engine

using engine::BoxCollider;
REGISTER_COMPONENT(BoxCollider) {
    engine::colliderFields(c);
    c.property("size", &BoxCollider::size, &BoxCollider::setSize);
}
