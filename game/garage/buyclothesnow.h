#pragma once
// The confirm button "buyupgradesnow2" of the rider shop: it stores the clothes choice it
// holds. Clothes are free, so every choice is stored at once.
#include "engine/assets/template.h"
#include "engine/core/component.h"

namespace game {

class buyclothesnow : public engine::Component {
  public:
    int parttype = 0;
    int partnumber = 0;
    int helmettype = 1;
    int price = 100;
    int ostettu = 0;
    int coins = 0;
    engine::Template osavaihettu;

    void ostaosanyt();
};

}  // namespace game
