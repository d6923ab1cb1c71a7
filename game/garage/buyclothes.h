#pragma once
// A clothes option button of the rider shop: item `partnumber` of clothes type `parttype`.
// A press marks the button in its row, shows the item on the garage rider and stores it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/garage/clothes_kit.h"

namespace game {

class buyclothes : public engine::Component {
  public:
    int partnumber = 0;
    int parttype = 0;
    int price = 0;
    int coins = 0;
    int locked = 0;
    engine::Ref<engine::GameObject> skinmesh;
    std::vector<clothes::MaterialAsset> mats;
    std::vector<engine::Ref<engine::GameObject>> visortarget;
    engine::Ref<engine::GameObject> helmetparent;
    int helmettype = 1;

    void buyme();

  private:
    void markInRow();
    void putOn();
};

}  // namespace game
