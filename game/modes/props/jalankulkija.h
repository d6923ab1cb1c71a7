#pragma once
// A pedestrian standing in the ride's world. The player's moped running into it knocks it
// down: the lying variant ("katumies", which cries and counts the knock-down) takes its place
// in the same outfit, and the ride's task button hears of it (the human bowling task).
#include "engine/core/component.h"

namespace game {

class jalankulkija : public engine::Component {
  public:
    void onTriggerEnter(engine::Collider& other) override;
    void kaada();
};

}  // namespace game
