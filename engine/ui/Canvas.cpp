#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::setup() {
    scene().system<UiSystem>();
    fittedGeneration_ = -1;
    fit();
}

void Canvas::fit() {
    Screen& screen = engine().system<Screen>();
    if (fittedGeneration_ == screen.generation() && fittedReference_ == referenceResolution &&
        fittedMatch_ == matchWidthOrHeight)
        return;
    fittedGeneration_ = screen.generation();
    fittedReference_ = referenceResolution;
    fittedMatch_ = matchWidthOrHeight;
    float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(w / rw), lh = std::log2(h / rh);
    scale_ = std::exp2(lw + (lh - lw) * m);
    GameObject& o = obj();
    o.setPositionAndRotation({w * 0.5f, h * 0.5f, 0}, Quat{});
    o.setLocalScale({scale_, scale_, scale_});
}

Vec2 Canvas::size() const {
    Screen& screen = engine().system<Screen>();
    return Vec2{static_cast<float>(screen.width()), static_cast<float>(screen.height())} / scale_;
}

REGISTER_COMPONENT(Canvas) {
    c.field("referenceResolution", &Canvas::referenceResolution);
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine
