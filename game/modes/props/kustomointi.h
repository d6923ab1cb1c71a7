#pragma once
// A pedestrian's outfit drawn at the start: maybe a hat, a jacket, trousers, shoes, an extra,
// a beard and a hair style, each a child of the model switched on in its group. A ragdoll
// variant keeps the look of its model.
#include "engine/core/component.h"

namespace game {

class kustomointi : public engine::Component {
  public:
    int onkoragdol = 0;
    int onkolakkia = 0;
    int hattu = 0, takki = 0, housut = 0, kengat = 0, lisa = 0, parta = 0, tukka = 0;

    void start() override;
    // Shows the chosen outfit again, without drawing.
    void vaiha();

    // The model's layout: groups by child index.
    static constexpr int kExtras = 0, kHead = 2, kHats = 3;
    static constexpr int kJackets = 29, kTrousers = 35, kShoes = 40;
    static constexpr int kExtraDefaults[2] = {14, 22};
    static constexpr int kBeardDefault = 10, kHairDefault = 55, kHairFirst = 46;
    static constexpr int kHatCount = 20, kWearCount = 4, kExtraCount = 20, kHeadCount = 15;
};

}  // namespace game
