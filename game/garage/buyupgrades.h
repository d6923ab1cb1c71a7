#pragma once
// One option button of the part-variant screen (and, with checkme, one repair row): a press
// fits the variant on the moped on show, has it recompute its ride statistics and stores the
// choice for the moped.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace game {

class buyupgrades : public engine::Component {
  public:
    int partnumber = 0;
    int parttype = 0;
    int price = 0;
    float condition = 0;
    int moponumero = 0;
    std::vector<engine::SpriteRef> uppikuvat;
    std::vector<std::string> uppitekstit;
    int isused = 0;
    int coins = 0;
    int locked = 0;

    void start() override {}
    void buyme();
    void checkme(int typeiss);
    void inusenow() { isused = 1; }
    void notinusenow() { isused = 0; }
    void updatelist() {}

    // How many options a variant type has: 2 for the wheelie bar and the crash cage, 3 for the
    // gears, 5 for the others.
    static int optionCount(int type);
};

}  // namespace game
