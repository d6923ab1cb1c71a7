#pragma once
// The network coin "lisacoinmulti": a room object. Its "tuhoamut" (sent when a moped takes it)
// asks the service to destroy it; the service destroys it once, for every player, whoever
// asked first.
#include "engine/core/component.h"

namespace game {

class multikolikko : public engine::Component {
  public:
    void tuhoamut();

  private:
    bool asked_ = false;
};

}  // namespace game
