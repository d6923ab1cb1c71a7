#pragma once
// The drift challenge: the stunt is a held burnout; its checkpoint is flagged as the drift's.
#include "game/modes/challenge/haastecore.h"

namespace game {

class haaste1 : public haastecore {
  public:
    haaste1();
};

}  // namespace game
