#pragma once
// Removes its object after `timerrr` physics steps (notices, overlays, effects).
#include "engine/core/component.h"

namespace game {

class timerr : public engine::Component {
  public:
    float timerrr = 100;
    void fixedUpdate() override;
};

}  // namespace game
