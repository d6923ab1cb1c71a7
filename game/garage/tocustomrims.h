#pragma once
// The button that opens the custom-rims window in the place it shares with the other small tuning
// windows.
#include "engine/core/component.h"

namespace game {

class tocustomrims : public engine::Component {
  public:
    void opencustomrims();
};

}  // namespace game
