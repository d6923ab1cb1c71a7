#pragma once
// The swingarm extension on "chassisparent": the movable piece slides back with the
// extension level and the matching extension piece shows.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

class siirtopalat : public engine::Component {
  public:
    engine::Ref<engine::GameObject> siirrettavaosa;
    engine::Ref<engine::GameObject> takapalaparent;
    engine::Ref<engine::GameObject> jatkopalaparent;
    engine::Vec3 siirtopalanalkupaikka{};
    engine::Vec3 siirtopalanalkupaikka2{};

    void start() override;
    // Level 0, 1 or 2; any other level changes nothing.
    void siirra(int maara);
};

}  // namespace game
