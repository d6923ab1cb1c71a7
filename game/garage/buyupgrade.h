#pragma once
// An upgrade button (motor, rpm, suspension or turbo of one moped): buys the next of ten levels
// with coins, or steps the used level back up to the paid one for free; its step-down button
// lowers the used level. The levels are the garage's own record of the moped.
#include <string>

#include "engine/core/component.h"

namespace game {

class buyupgrade : public engine::Component {
  public:
    int isrpm = 0;
    int prize = 2000;
    int originalprize = 2000;
    int level = 1;
    int paidlevel = 1;
    int bikenumber = 0;
    int coins = 0;
    int paidpart = 0;

    void start() override;
    void click();
    void minuspower();
    void check();

    // The price of the level after paid level P on a base price: base + base * (P + 1) * 0.3.
    static int levelPrice(int base, int paid);
    // Digits with a space before each group of three from the right, from 1000 up.
    static std::string priceText(long long price);

  private:
    std::string usedKey() const;
    std::string paidKey() const;
    void readLevels();
    void labels();
    void nextPrice();
    void turboSize();
    void stepDown(bool shown);
    void levelLabel();
    void priceLabel(const std::string& text);
};

}  // namespace game
