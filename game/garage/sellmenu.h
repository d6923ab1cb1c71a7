#pragma once
// The sell panel: offers the moped on show for half its price; a sale pays it, frees the
// bike-in-use slot and takes the moped off the stand.
#include "engine/core/component.h"

namespace game {

class sellmenu : public engine::Component {
  public:
    int mopo = 0;
    int mopedworth = 0;
    int coins = 0;

    void start() override {}
    void checkprize();
    void sellbike();
};

}  // namespace game
