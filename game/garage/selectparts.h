#pragma once
// A level button of the coin parts shop: level `number` of category `isexhaust` (coin_parts
// numbering). A press puts the level into the shop's selection at its price, shows it on the
// preview moped and recomputes the preview's statistic bars.
#include "engine/core/component.h"

namespace game {

class selectparts : public engine::Component {
  public:
    int number = 1;
    int bought = 0;
    int mopo = 0;
    int isexhaust = 0;

    void select();
    void showparts();
};

}  // namespace game
