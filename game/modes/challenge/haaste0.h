#pragma once
// The wheelie challenge: the stunt is a wheelie above 1 degree.
#include "game/modes/challenge/haastecore.h"

namespace game {

class haaste0 : public haastecore {
  public:
    haaste0();
};

}  // namespace game
