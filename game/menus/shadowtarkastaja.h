#pragma once
// Removes its own object at the highest graphics level (scenery only the lower levels show).
#include "engine/core/component.h"

namespace game {

class shadowtarkastaja : public engine::Component {
  public:
    void start() override;
};

}  // namespace game
