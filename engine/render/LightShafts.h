#pragma once
// Light shafts: bright parts of the picture smeared toward the sun's place on the screen.
#include "engine/render/RenderFeature.h"

namespace engine {

class LightShafts : public RenderFeature {
  public:
    float intensity = 0.6f;
    float decay = 0.92f;
    int samples = 24;
    float threshold = 0.8f;  // brightness from which a pixel shines
};

}  // namespace engine
