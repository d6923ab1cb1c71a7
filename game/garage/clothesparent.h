#pragma once
// The clothes component on "clothes" (garage and rides): it holds the material tables of every
// piece of clothing and dresses a rider from the stored choices: the garage's rider when the
// garage starts, the ride's rider when the moped starts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/garage/clothes_kit.h"

namespace game {

class clothesparent : public engine::Component {
  public:
    using MaterialAsset = clothes::MaterialAsset;
    std::vector<MaterialAsset> helmetmaterials, visors, gloves, jeans, boots, jackets;
    std::vector<engine::Ref<engine::GameObject>> visoria, helmettii;
    int vaate0 = 0, vaate1 = 0, vaate2 = 0, vaate3 = 0, visor = 0, helmet = 0;
    int helmettype = 1;
    std::vector<MaterialAsset> mats;
    engine::Ref<engine::GameObject> enemyhelmet;
    engine::Ref<engine::GameObject> enemyukko;
    int enemyvaate1 = 0, enemyvaate3 = 0;

    void start() override;

    void vaihavaatteetpeliin();     // the ride's rider (the ride camera's mesh and helmet)
    void vaihavaatteetvarikolle();  // the same
    void vaihaenemy();              // the garage's rider

  private:
    void dressRideRider();
    void dress(engine::GameObject& mesh, engine::GameObject& holder);
};

}  // namespace game
