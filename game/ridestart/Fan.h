#pragma once
// Spins a scene prop (a fan, a wheel on a wall) about its own X axis.
#include "engine/core/component.h"

namespace game {

class Fan : public engine::Component {
  public:
    float speed = 1;  // degrees a frame

    void update() override;
};

}  // namespace game
