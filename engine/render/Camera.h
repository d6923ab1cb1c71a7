#pragma once
// Cameras: perspective (field of view) or orthographic (half height), near and far planes,
// per-layer cull distances, clear colour, a viewport and an optional target texture.
// Cameras draw in ascending depth; each draws what its culling mask lets through.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mat4.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"

namespace engine {

class RenderFeature;

class Camera : public Component {
  public:
    static constexpr int kLayers = 32;

    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in metres
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Per layer: 0 uses the far plane, else objects of that layer further than this vanish.
    std::vector<float> layerCullDistances = std::vector<float>(kLayers, 0.0f);
    // Cull-distance test by distance from the camera (true) or by depth along its view.
    bool layerCullSpherical = false;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ViewRect rect;
    float depth = 0;
    int cullingMask = -1;  // bit per layer
    std::shared_ptr<RenderTexture> targetTexture;
    // When set, the camera starts by making a render texture of targetPictureSize pixels as its
    // target and the scene holds it under this name (ScenePictures), so a UI image of that
    // sprite name shows what the camera sees.
    std::string targetPicture;
    Vec2 targetPictureSize{512, 512};

    void start() override;

    // The scene's main camera: an enabled camera on an object tagged "MainCamera", else the
    // first enabled camera; nullptr when there is none.
    static Camera* main(const Scene& scene);

    // The feature list of this camera's renderer (the features on its object).
    std::vector<RenderFeature*> rendererFeatures() const;

    float aspect(int targetWidth, int targetHeight) const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // Whether an object of `layer` at distance (or depth) d is beyond its cull distance.
    float cullDistance(int layer) const;
};

}  // namespace engine
