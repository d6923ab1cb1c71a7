#pragma once
// One camera stick: the spectator sticks of a ride and the garage's camera stick. kameranum 0
// turns the camera, any other number moves it.
#include "engine/core/component.h"
#include "engine/ui/Joystick.h"

namespace game {

class joystikkiia : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cameraa;
    engine::Ref<engine::Joystick> variableJoystick;
    int kameranum = 0;
    int rataon = 0;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game
