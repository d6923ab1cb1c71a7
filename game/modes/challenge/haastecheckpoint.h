#pragma once
// The finish checkpoint of a wheelie or drift challenge, on the root of every
// "checkpointwheelie" + k model. Reaching it (the ride's "koskee") finishes the level once.
#include "engine/core/component.h"

namespace game {

class haastecheckpoint : public engine::Component {
  public:
    int onkowheeliehaaste = 1;  // 0: the drift challenge's
    int osui = 0;

    void koskee();
};

}  // namespace game
