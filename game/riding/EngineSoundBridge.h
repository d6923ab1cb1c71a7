#pragma once
// Feeds the moped's revolutions, speed, engine load and gear changes to the engine-sound kit
// on its own object or below it. A gear change lets go of the gas for a moment, as a rider's
// hand does, unless the model keeps it pressed.
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSoundKit.h"
#include "engine/core/component.h"

namespace game {

class BikeControl;

class EngineSoundBridge : public engine::Component {
  public:
    enum ShiftGas { release = 0, keep = 1 };

    engine::Ref<engine::EngineSoundKit> mixer;
    engine::Ref<BikeControl> bikeController;
    engine::Ref<BikeControl> inputManager;
    engine::Ref<engine::GameObject> bike;
    engine::Ref<engine::AudioSource> stockAudio;
    int lastGear = 0;  // the gear seen when the last shift ended
    int ReleaseGasPedalAtShifting = release;
    float waitAtShifting = 0.2f;

    void start() override;
    void update() override;

  private:
    engine::Sequence shiftPause();
};

}  // namespace game
