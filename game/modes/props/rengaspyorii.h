#pragma once
// A wheel that keeps turning about its own X axis, a degree a frame, until stopped.
#include "engine/core/component.h"

namespace game {

class rengaspyorii : public engine::Component {
  public:
    int ready = 1;
    void update() override;
    void stoppaamut() { ready = 0; }
};

}  // namespace game
