#pragma once
// A button of the garage track list: buys a track for coins, or selects a bought one.
#include "engine/core/component.h"

namespace game {

class selecttrack : public engine::Component {
  public:
    int maanumero = 0;  // 0: the free track
    int prize = 10000;
    int unlocked = 0;
    int coinsis = 0;

    void start() override;
    void click();
};

}  // namespace game
