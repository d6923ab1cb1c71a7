#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ShapeSpec shape() const override;
};

}  // namespace engine
