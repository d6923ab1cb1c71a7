#pragma once
// Scene files set the scene's fog, ambient light and shadow reach through this component;
// its values go to RenderSettings when it is set up.
#include "engine/core/component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings : public Component {
  public:
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0, fogEndDistance = 300;
    Color ambientLight{0.25f, 0.25f, 0.3f, 1};
    Color groundColor{0.55f, 0.5f, 0.42f, 1};
    float groundBounce = 0.45f;
    float exposure = 1.0f;
    float shadowDistance = 60;

    void setup() override;
};

}  // namespace engine
