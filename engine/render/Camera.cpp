/*
 * Picks the scene's main camera, makes a camera's optional render target, and turns its fields
 * into the matrices and cull distances that drawing needs. The target texture made here exists
 * only once start() has run. Matrices and distances are worked out from the current fields on each
 * call, so a changed field needs no refresh.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/render_fields.h"

namespace engine {

// A tagged camera returns at once, so the first in search order wins; `first` counts only when the
// loop finds no tagged one.
Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.findComponents<Camera>()) {
        if (!c->enabled()) continue;
        if (c->obj().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<RenderFeature*> Camera::rendererFeatures() const {
    return obj().getComponents<RenderFeature>();
}

void Camera::start() {
    if (targetPicture.empty()) return;
    // The cast drops fractions and the clamp turns a size of 0 into 1, so neither side is empty.
    int w = std::clamp(static_cast<int>(targetPictureSize.x), 1, kMaxTextureSide);
    int h = std::clamp(static_cast<int>(targetPictureSize.y), 1, kMaxTextureSide);
    targetTexture = std::make_shared<RenderTexture>(w, h);
    targetTexture->name = targetPicture;
    scene().system<ScenePictures>().set(targetPicture, targetTexture);
}

float Camera::aspect(int w, int h) const {
    // The viewport is a share of the target: 1280 by 720 with rect.w 0.5 and rect.h 1 gives 640 /
    // 720, about 0.89.
    float vw = w * rect.w, vh = h * rect.h;
    return vh > 0 ? vw / vh : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    return Mat4::view(obj().position(), obj().rotation());
}

Mat4 Camera::projectionMatrix(float a) const {
    // Keeps near above zero and far beyond near, so the depth range cannot be empty: near 0.3 with
    // far 0.1 gives far 0.301.
    float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
    return orthographic ? Mat4::orthographic(orthographicSize, a, n, f)
                        : Mat4::perspective(fieldOfView, a, n, f);
}

float Camera::cullDistance(int layer) const {
    float d = (layer >= 0 && layer < static_cast<int>(layerCullDistances.size()))
                  ? layerCullDistances[layer]
                  : 0.0f;
    // A layer's distance can only shorten the view: 2000 with a far plane of 1000 gives 1000.
    return d > 0 ? std::min(d, farClipPlane) : farClipPlane;
}

REGISTER_COMPONENT(Camera) {
    REGISTER_FIELD(fieldOfView);
    REGISTER_FIELD(orthographic);
    REGISTER_FIELD(orthographicSize);
    REGISTER_FIELD(nearClipPlane);
    REGISTER_FIELD(farClipPlane);
    REGISTER_FIELD(layerCullDistances);
    REGISTER_FIELD(layerCullSpherical);
    REGISTER_FIELD(clearFlags);
    REGISTER_FIELD(backgroundColor);
    REGISTER_FIELD(rect);
    REGISTER_FIELD(depth);
    REGISTER_FIELD(cullingMask);
    REGISTER_FIELD(targetPicture);
    REGISTER_FIELD(targetPictureSize);
}

}  // namespace engine
