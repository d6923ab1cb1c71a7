#pragma once
// The tail-light piece: its lit lens (child 0) is off and its collider out of the way when the
// ride starts.
#include "engine/core/component.h"

namespace game {

class valokoodi : public engine::Component {
  public:
    int onkotakavalo = 0;
    int shadow = 0;

    void start() override;
};

}  // namespace game
