#pragma once
// The outfit button of the rider shop: outfits are pictures laid over the rider's jacket. The
// thumbnails pick one to show, the button takes it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/garage/clothes_kit.h"

namespace game {

class buyoutfit : public engine::Component {
  public:
    int outfitselected = 0;
    int price = 0;
    engine::Ref<engine::GameObject> playermesh;
    std::vector<clothes::TextureAsset> kuvat;  // by outfit number; 0 is no outfit
    int coins = 0;

    void start() override;
    void selectoutfitt(int fitt);
    void buynow();
    void lataa();

  private:
    void show(int outfit);
    void take();
};

}  // namespace game
