#pragma once
// One frame of drawing, independent of how it is drawn: per camera the culled, sorted and
// batched draws, the lights, fog and the sun's shadow map, then the screen overlay. Both
// backends draw (or count) exactly this list, so the null renderer's counts are the real ones.
#include <memory>
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/render/mat4.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/overlay_batch.h"
#include "engine/render/render_types.h"

namespace engine {

class Scene;
class Camera;

// Instances of one mesh part with one material: one instanced draw call.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    SubMesh part;
    const Material* material = nullptr;
    std::vector<Mat4> models;
    bool receiveShadows = true;
};

struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Camera-facing or flat quads sharing one texture (sprites, particles): one draw call.
struct QuadBatch {
    std::shared_ptr<Texture> texture;  // null: plain (sprites) or soft dots (particles)
    bool softDots = false;
    std::vector<QuadVertex> vertices;  // four per quad
    bool additive = false;             // added to the light behind (flames, sparks)
};

struct LightData {
    LightType type = LightType::Directional;
    Vec3 position, direction;
    Color color;  // times intensity
    float range = 10;
    float cosHalfAngle = -2;  // spot cone; below -1 for point lights
};

struct ShaftsData {
    bool on = false;
    Vec2 sunUv;  // the sun on the pass's picture, 0..1
    float intensity = 0, decay = 0.9f, threshold = 0.8f;
    int samples = 16;
};

struct CameraPass {
    const Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> target;  // null: the screen
    int targetWidth = 0, targetHeight = 0;
    ViewRect rect;
    ClearFlags clear = ClearFlags::SolidColor;
    Color background;
    Mat4 view, projection, viewProjection;
    Vec3 eye, right, up;
    float farClip = 1000;

    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;  // back to front
    std::vector<DrawBatch> trails;       // world-space meshes
    std::vector<QuadBatch> sprites, particles;

    bool shadows = false;
    Mat4 shadowViewProjection;
    float shadowStrength = 1;
    std::vector<DrawBatch> shadowCasters;  // material ignored

    ShaftsData shafts;
    int culled = 0;
};

struct FrameDrawList {
    int screenWidth = 0, screenHeight = 0;
    std::vector<CameraPass> passes;
    std::vector<LightData> lights;  // directional first
    int shadowMapSize = 1024;
    RenderSettings settings;
    std::vector<OverlayQuad> overlay;
    OverlayRuns overlayRuns;  // [first, end) sharing a texture (batchOverlay)
};

struct RenderStats {
    int drawCalls = 0;
    int batches = 0;  // mesh draws (opaque, transparent, trails)
    int instances = 0;
    int shadowDraws = 0;
    int triangles = 0;
    int cameras = 0;
    int culled = 0;
};

struct DrawListOptions {
    int maxLights = 8;  // point and spot lights per frame, nearest the main camera
    int maxDirectional = 2;
};

void buildDrawList(Scene& scene, int screenWidth, int screenHeight, const Overlay& overlay,
                   FrameDrawList& out, const DrawListOptions& options = {});
RenderStats countDrawCalls(const FrameDrawList& list);

}  // namespace engine
