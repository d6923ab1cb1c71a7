#pragma once
// The second effect player on "sound5": one more effect on its own audio source.
#include "engine/audio/AudioClip.h"
#include "engine/core/component.h"

namespace game {

class sound5 : public engine::Component {
  public:
    engine::ClipAsset fire;
    void soitafire();
};

}  // namespace game
