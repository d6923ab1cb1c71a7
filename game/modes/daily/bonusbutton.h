#pragma once
// A button of the daily-bonus window: a streak unlock (5, 8, 11, 14) or coins, then the window
// goes.
#include "engine/core/component.h"

namespace game {

class bonusbutton : public engine::Component {
  public:
    int bonusnumero = 0;
    int bonuscoins = 10000;
    int coins = 0;

    void painamua();

  private:
    void unlockMap(const char* key, const char* button) const;
};

}  // namespace game
