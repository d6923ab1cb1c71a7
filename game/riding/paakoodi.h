#pragma once
// The rider's head sensor: 3 s into a ride it starts feeling the ground, and a head that
// touches the street, the grass or an obstacle crashes the moped. The garage's rider has none.
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/riding/BikeRecords.h"

namespace engine {
class Collider;
}

namespace game {

class paakoodi : public engine::Component {
  public:
    ObjRef mopo;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence aktivoipaa();
};

}  // namespace game
