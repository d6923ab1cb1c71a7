#pragma once
// A button that closes itself: pressing it removes its object with everything under it.
#include "engine/core/component.h"

namespace game {

class tuhoonappi : public engine::Component {
  public:
    void poista();
};

}  // namespace game
