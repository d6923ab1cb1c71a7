#pragma once
// The rear rack: the first time it touches the street it scrapes (the tail sound), takes the
// brake light with it and falls off the moped as a loose piece.
#include "engine/core/component.h"
#include "game/riding/BikeRecords.h"

namespace engine {
class Collider;
}

namespace game {

class tarakkakoodi : public engine::Component {
  public:
    ObjRef sound1;
    ObjRef mopo;  // the moped: the root of the rack's own transform
    int howmanytime = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
