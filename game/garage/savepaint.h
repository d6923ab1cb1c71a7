#pragma once
// The paint-save panel: it prices the chosen body, rim and chassis paints for the moped on the
// stand and, when the wallet covers the total, buys the paint job and reloads the garage.
#include "engine/core/component.h"

namespace game {

class savepaint : public engine::Component {
  public:
    int mopo = 0;
    int savedbody = 0, savedrim = 0, savedchassis = 0;
    int hinta = 0, hinta2 = 0, hinta3 = 0;
    int coins = 0;
    int prize = 0;

    void loadmopo();
    void clear();
    void paint1(int prizee);
    void paint2(int prizee);
    void paint3(int prizee);
    void savepainttomopo();

    // The price of paint number `prizee` on moped `moped`; `current` for numbers above the list.
    static int priceOf(int moped, int prizee, int current);

  private:
    int shownMoped() const;
    void showTotal();
};

}  // namespace game
