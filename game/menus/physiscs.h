#pragma once
// The physics button: Noob, Gamer or Realistic, stored and set on the ridden moped.
#include "engine/core/component.h"

namespace game {

class physiscs : public engine::Component {
  public:
    int realistic = 0;

    void start() override;
    void vaiha();
};

}  // namespace game
