#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};
    ShapeDesc shape() const override;
    // Fits the box to bounds given in the object's local space (a mesh's bounds, for one).
    void fitBounds(Vec3 localMin, Vec3 localMax);
};

}  // namespace engine
