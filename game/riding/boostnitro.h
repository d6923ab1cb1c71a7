#pragma once
// The nitro flame a nitro pickup mounts on the moped: it burns and hisses while the throttle
// is open and keeps the moped's push on for `mytimer` physics steps, then removes itself.
#include "engine/audio/AudioSource.h"
#include "engine/core/component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class boostnitro : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioo;
    engine::Ref<engine::ParticleSystem> particlee;
    engine::Ref<engine::GameObject> mopo;
    float mytimer = 500;

    void start() override;
    void update() override;
    void fixedUpdate() override;
};

}  // namespace game
