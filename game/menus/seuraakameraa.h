#pragma once
// The map camera: it hangs at its own height straight above the ride camera, looking down and
// turning with it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class seuraakameraa : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cameraaa;

    void start() override;
    void update() override;
};

}  // namespace game
