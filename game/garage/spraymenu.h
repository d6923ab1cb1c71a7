#pragma once
// The spray window "spraymenu2": its spray tools are open to every player from the start.
#include "engine/core/component.h"

namespace game {

class spraymenu : public engine::Component {
  public:
    void start() override { unlockkaa(); }
    void unlockkaa();
};

}  // namespace game
