#pragma once
// A knocked-down pedestrian: screams one of its two cries and counts the knock-down for good.
#include "engine/audio/AudioClip.h"
#include "engine/core/component.h"

namespace game {

class katumies : public engine::Component {
  public:
    engine::ClipAsset huuto0, huuto1;
    int kaatunum = 0;

    void start() override;
};

}  // namespace game
