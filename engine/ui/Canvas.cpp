#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::setup() {
    ui_ = &scene().system<UiSystem>();
    fittedGeneration_ = -1;
    if (!outer()) fit();
}

const Canvas* Canvas::outer() const {
    const Canvas* root = nullptr;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = outer();
    return root ? root->scale_ : scale_;
}

void Canvas::fit() {
    if (outer()) return;  // the canvas it is inside lays it out
    Screen& screen = engine().system<Screen>();
    const int64_t made = ui_ ? ui_->widgetsMade() : 0;
    if (fittedGeneration_ == screen.generation() && fittedReference_ == referenceResolution &&
        fittedMatch_ == matchWidthOrHeight && fittedExpand_ == expand &&
        fittedPortrait_ == portraitWidth && fittedPortraitFrom_ == portraitFrom &&
        fittedWidgets_ == made)
        return;
    fittedGeneration_ = screen.generation();
    fittedWidgets_ = made;
    fittedReference_ = referenceResolution;
    fittedMatch_ = matchWidthOrHeight;
    fittedExpand_ = expand;
    fittedPortrait_ = portraitWidth;
    fittedPortraitFrom_ = portraitFrom;
    float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(w / rw), lh = std::log2(h / rh);
    upright_ = portraitWidth > 0 && h >= w * portraitFrom;
    scale_ = upright_  ? w / portraitWidth
             : expand ? std::min(w / rw, h / rh)
                      : std::exp2(lw + (lh - lw) * m);
    GameObject& o = obj();
    o.setPositionAndRotation({w * 0.5f, h * 0.5f, 0}, Quat{});
    o.setLocalScale({scale_, scale_, scale_});
    Vec2 spare = size() - Vec2{rw, rh};
    for (GameObject* c : o.children()) placeAnchored(*c, spare, {1, 1, 1});
}

// Anchored widgets keep their distance to their edge or corner: each moves by its share of
// the room the screen has beyond the reference rectangle (less room than it: a share of the
// shortfall inwards), and on an upright screen by its upright offset as well, as a change of
// its local position, so a widget the game moves later keeps the move. A widget made later
// (from a template: it has not been moved yet) is moved the first time the canvas fits after
// it; a copy of a placed widget carries its move along. A canvas inside this one is laid out
// with its widgets.
void Canvas::placeAnchored(GameObject& o, Vec2 spare, Vec3 parentScale) {
    if (auto* r = o.getComponent<RectTransform>()) {
        Vec2 want{(r->anchor.x - 0.5f) * spare.x, (r->anchor.y - 0.5f) * spare.y};
        if (upright_) want = want + r->portraitOffset;
        Vec2 move = want - r->anchorShift;
        if (move.x != 0 || move.y != 0) {
            r->anchorShift = want;
            Vec3 p = o.localPosition();
            o.setLocalPosition({p.x + move.x / std::max(1e-6f, parentScale.x),
                                p.y + move.y / std::max(1e-6f, parentScale.y), p.z});
        }
    }
    Vec3 s = o.localScale();
    Vec3 scale{parentScale.x * s.x, parentScale.y * s.y, parentScale.z * s.z};
    for (GameObject* c : o.children()) placeAnchored(*c, spare, scale);
}

Vec2 Canvas::size() const {
    if (const Canvas* root = outer()) return root->size();
    Screen& screen = engine().system<Screen>();
    return Vec2{static_cast<float>(screen.width()), static_cast<float>(screen.height())} / scale_;
}

REGISTER_COMPONENT(Canvas) {
    REGISTER_FIELD(referenceResolution);
    REGISTER_FIELD(matchWidthOrHeight);
    REGISTER_FIELD(sortOrder);
    REGISTER_FIELD(expand);
    REGISTER_FIELD(portraitWidth);
    REGISTER_FIELD(portraitFrom);
}

}  // namespace engine
