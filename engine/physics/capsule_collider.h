/*
 * Holds a capsule's dimensions and axis, which shape() packs into a ShapeDesc.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { set(radius_, radius); }
    float height() const { return height_; }  // end to end, caps included
    void setHeight(float height) { set(height_, height); }
    int direction() const { return direction_; }  // 0 x, 1 y, 2 z
    void setDirection(int direction) { set(direction_, direction); }
    ShapeDesc shape() const override;

  private:
    float radius_ = 0.5f;
    // Must cover both caps: 2.0 with radius 0.5 leaves a straight middle of 1.0.
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
