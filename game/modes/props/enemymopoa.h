#pragma once
// A moped riding past along its own forward axis; a fast one plays its fly-by sound once past
// z 25, and every one leaves the world past z 80.
#include "engine/audio/AudioClip.h"
#include "engine/core/component.h"

namespace game {

class enemymopoa : public engine::Component {
  public:
    int mopoiso = 0;  // 1: a fast moped
    engine::ClipAsset fastpass;
    int soitti = 0;

    void fixedUpdate() override;

    static constexpr float kFast = 0.4f, kSlow = 0.2f;  // metres a physics step
    static constexpr float kFlyBy = 25, kGone = 80;
};

}  // namespace game
