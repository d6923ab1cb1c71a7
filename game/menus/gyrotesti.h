#pragma once
// A readout of the device's motion sensors, for checking tilt steering on a device.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class gyrotesti : public engine::Component {
  public:
    engine::Ref<engine::GameObject> teksti;

    void start() override;
    void update() override;
};

}  // namespace game
