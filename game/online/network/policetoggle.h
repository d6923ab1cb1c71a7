#pragma once
// The lobby's police toggle: on when it starts; each press flips it and stores the choice.
#include "engine/core/component.h"

namespace game {

class policetoggle : public engine::Component {
  public:
    int policeison = 0;

    void start() override;
    void toglettaa();
};

}  // namespace game
