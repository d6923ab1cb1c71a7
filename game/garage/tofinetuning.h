#pragma once
// The button that opens the fine-tuning window: it loads the moped's tuning into it, stops
// camera drags and hides the bottom bar while the window is open.
#include "engine/core/component.h"

namespace game {

class tofinetuning : public engine::Component {
  public:
    void painaamua();
};

}  // namespace game
