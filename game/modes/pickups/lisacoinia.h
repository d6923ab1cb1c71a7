#pragma once
// The lifetime of a pickup: its last 200 physics steps it shows half see-through and plays its
// fading sound once, then it vanishes with a small puff. Network coins (onkomulticoin) stay.
// Its detail child 2 shows from the high graphics levels on.
#include "engine/core/component.h"

namespace game {

class lisacoinia : public engine::Component {
  public:
    float maxaika = 200;
    float aika = 0;
    int onkomulticoin = 0;
    int onkocoin = 1;
    int jokosoi = 0;

    void start() override;
    void fixedUpdate() override;

    static constexpr float kFadeSteps = 200;
};

}  // namespace game
