#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size) { set(size_, size); }
    ShapeDesc shape() const override;
    // Fits the box to bounds given in the object's local space (a mesh's bounds, for one).
    void fitBounds(Vec3 localMin, Vec3 localMax);

  private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
