#pragma once
// The respawn marker on "spawnplace2", the second spawn point: the crash sequence moves it to
// the crash point, and after a crash in the main ride its sphere collider grows from 0.5 to
// just above 2 over 151 physics steps, then goes back to rest.
#include "engine/core/component.h"

namespace game {

class spawnplace2 : public engine::Component {
  public:
    int kasvaa = 0;
    float koko = 0.5f;

    void kasvaanyt();
    void fixedUpdate() override;
};

}  // namespace game
