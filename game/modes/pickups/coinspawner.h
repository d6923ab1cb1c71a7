#pragma once
// Places a pickup every 20 s at one of eight spawn places: a chest ("arkku") one time in ten,
// else an extra coin ("lisacoin"). The models are built small and scaled up here.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class coinspawner : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> spawnpaikat;
    int paikkanumero = 0;

    void start() override;
    engine::Sequence spawnaanyt();

    static constexpr int kPlaces = 8;
    static constexpr float kScale = 44;
    static constexpr float kPeriod = 20;
};

}  // namespace game
