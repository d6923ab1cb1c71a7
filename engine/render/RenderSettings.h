#pragma once
// The scene's look: fog, ambient light and the sun's shadow reach. It lives with the scene;
// a SceneRenderSettings component in the scene file sets it, and the graphics level changes
// it at run time (fog off, shadow distance) through RenderSettings::of(scene).
#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/render/render_types.h"

namespace engine {

class Scene;

class RenderSettings : public SceneSystem {
  public:
    RenderSettings() = default;
    explicit RenderSettings(Scene&) {}
    static RenderSettings& of(Scene& s);

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0, fogEndDistance = 300;
    Color ambientLight{0.25f, 0.25f, 0.3f, 1};
    // The sky's light from above; the ground's bounce from below is the sky's times groundBounce
    // tinted by groundColor. Exposure scales the lit picture before the tone curve.
    Color groundColor{0.55f, 0.5f, 0.42f, 1};
    float groundBounce = 0.45f;
    float exposure = 1.0f;
    // Edge smoothing of the camera pictures (a post pass); the graphics level switches it.
    bool antiAliasing = true;
    float shadowDistance = 60;  // metres from the camera the sun's shadow map covers
    int shadowMapSize = 1024;
};

}  // namespace engine
