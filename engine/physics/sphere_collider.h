/*
 * Adds a radius to Collider, written through the base's set() and passed on by shape().
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { set(radius_, radius); }
    ShapeDesc shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
