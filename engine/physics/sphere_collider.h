#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ShapeDesc shape() const override;
};

}  // namespace engine
