#pragma once
// Turns its object slowly about its own vertical axis while switched on (a hidden item the
// moped has come near).
#include "engine/core/component.h"

namespace game {

class renderpyoritys : public engine::Component {
  public:
    int pyorii = 0;

    void update() override;

    static constexpr float kDegreesPerFrame = 0.5f;
};

}  // namespace game
