#pragma once
// On every road tile: shows the tile's decoration variants on the map that has them, and
// removes the tile, with everything parented to it, once the moped has left it far behind.
#include "engine/core/component.h"

namespace game {

class roadDestruction : public engine::Component {
  public:
    int destroyInMeters = 300;
    engine::Ref<engine::GameObject> playerDriver;
    int ready = 0;

    void start() override;
    void update() override;
    engine::Sequence findparts();

  private:
    // Tiles are laid far ahead of the moped: one goes only once the moped has been near it.
    bool reached_ = false;
};

}  // namespace game
