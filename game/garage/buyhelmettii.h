#pragma once
// A helmet-model button of the rider shop (models 0 to 3): it puts that helmet on the garage
// rider and on the shop's helmet stand and stores it for the rides.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class buyhelmettii : public engine::Component {
  public:
    int helmetnumber = 0;
    int owned = 0;
    int price = 0;
    int coins = 0;
    engine::Ref<engine::GameObject> helmett7;

    void start() override;
    void selectnow();
};

}  // namespace game
