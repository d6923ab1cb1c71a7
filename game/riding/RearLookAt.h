#pragma once
// A rig piece (chain guard, mudguard) that sits at the rear wheel and points at its target,
// so it follows the wheel when the swingarm setting moves it.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

class RearLookAt : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 position{};
    int toimii = 1;
    engine::Ref<engine::GameObject> wheelback;
    float siirtomaara = 0;

    void start() override;
    void update() override;
};

}  // namespace game
