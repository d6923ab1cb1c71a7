#pragma once
// The number plate. An intact plate that first touches the street pays the moped's tail
// scrape and gives way to the broken plate `kilpi2`; the broken one, once it has hung on for
// 5 s, falls off at its next touch.
#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/riding/BikeRecords.h"

namespace engine {
class Collider;
}

namespace game {

class kilpikoodi : public engine::Component {
  public:
    engine::Template kilpi2;
    ObjRef mopo;
    int osuko = 0;            // the intact plate was hit
    int onkorikkinainen = 0;  // 1 on the broken plate
    int onkovalmis = 0;       // the broken plate may fall off

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence valmistautuu();
};

}  // namespace game
