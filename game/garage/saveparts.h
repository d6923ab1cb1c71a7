#pragma once
// The coin parts shop's buy button ("savepartsbutton"): it holds the selection (a level and a
// price per category) for one moped, pays the total in coins and stores the selected levels
// with their paid flags; a paid level stays free on that moped and opens the next level's
// button. The selection belongs to the moped it was loaded for: a press or a purchase on
// another moped loads that moped's levels first.
#include <string>

#include "engine/core/component.h"

namespace game {

class saveparts : public engine::Component {
  public:
    int exhaust = 0, rim = 0, suspension = 0, turbo = 0, nitro = 0, brake = 0;
    int prize = 0, prize2 = 0, prize3 = 0, prize4 = 0, prize5 = 0, prize6 = 0;
    int mopo = 0;
    int coins = 0;

    void loadparts();
    void check();
    void savepartsnow();
    void avaalukot();
    void clear();
    void clearprizes();

    // The selection's level and price of a category (coin_parts numbering).
    int& level(int category);
    int& price(int category);
    int total() const;
    // Loads the shop for the moped on the stand unless its selection is already that moped's.
    void belongTo(int moped);

  private:
    void priceLabel(const std::string& text);
    void loadLevels();
    void showLoaded();
    int loadedFor_ = -1;  // the moped whose levels the selection holds; -1: none yet
};

}  // namespace game
