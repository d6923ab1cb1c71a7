#pragma once
// The spectator toggle: hands the camera to the two spectator sticks under "joystickparent".
#include "engine/core/component.h"

namespace game {

class spectatornappi : public engine::Component {
  public:
    int onkospecpaalla = 0;
    void painaamua();
};

}  // namespace game
