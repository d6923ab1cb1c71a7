#pragma once
// The confirm of the part-variant screen, on "buyupgradesnow": stores the variant chosen for
// the moped on show, shows the wallet again and pops up the part-changed notice. Variants cost
// nothing, so the option buttons store at once.
#include "engine/assets/template.h"
#include "engine/core/component.h"

namespace game {

class buyupgnow : public engine::Component {
  public:
    int moponumero = 0;
    int parttype = 0;
    int partnumber = 0;
    int price = 100;
    int ostettu = 0;
    int coins = 0;
    engine::Template osavaihettu;

    void start() override {}
    void ostaosanyt();
};

}  // namespace game
