#pragma once
// A visible checkpoint arch: its effect goes out when the moped passes (the ride's trigger
// handling or the arch's own trigger) and comes back two seconds later.
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Checkpoint_Remove : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> arch, archGlow, archSparksA, archSparksB, shrinkingArches,
        shrinkingSparks, archLight;
    engine::Ref<engine::GameObject> VFXStop;
    engine::Ref<engine::GameObject> portalEndVFX;

    void start() override;
    void onTriggerEnter(engine::Collider&) override { RemoveCheckpoint(); }

    void RemoveCheckpoint();
    engine::Sequence avaa();

  private:
    std::array<engine::ParticleSystem*, 7> systems() const;
};

}  // namespace game
