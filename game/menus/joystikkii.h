#pragma once
// The gamepad button: off or one of three gamepad presets, stored and told to the ride camera.
#include "engine/core/component.h"

namespace game {

class joystikkii : public engine::Component {
  public:
    int on = 0;

    void start() override;
    void muuttaa();
};

}  // namespace game
