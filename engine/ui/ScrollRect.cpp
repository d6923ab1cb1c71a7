/*
 * Slides the content under the window and converts between its local position and the 0..1 scroll
 * position. A drag moves the content freely, then clamp() reads the position back, limited to
 * 0..1, and writes it again, which pulls an overshoot back to the edge.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
struct Span {
    Vec2 min, max;
};
Span localSpan(const GameObject& o) {
    if (auto* r = o.getComponent<RectTransform>()) return {r->localMin(), r->localMax()};
    return {};
}
}  // namespace

void ScrollRect::setup() {
    scene().system<UiSystem>();
}

// Content 500 high in a window 200 high can travel 300; content smaller than the window gives 0,
// never a negative.
Vec2 ScrollRect::travel() const {
    GameObject* c = content.get();
    if (!c) return {};
    Span v = localSpan(obj()), s = localSpan(*c);
    return {std::max(0.0f, (s.max.x - s.min.x) - (v.max.x - v.min.x)),
            std::max(0.0f, (s.max.y - s.min.y) - (v.max.y - v.min.y))};
}

// The content is taken to sit in the scroll view's own local space (a direct child, or under
// an unmoved viewport child). At y = 1 its top meets the window's top; at 0 its bottom the
// window's bottom.
Vec2 ScrollRect::normalizedPosition() const {
    GameObject* c = content.get();
    if (!c) return {};
    Span v = localSpan(obj()), s = localSpan(*c);
    Vec3 p = c->localPosition();
    Vec2 t = travel();
    float nx = t.x > 0 ? (v.min.x - (p.x + s.min.x)) / t.x : 0;
    // With the window at -100..100 and content at -250..250, p.y = -150 puts the tops together and
    // gives 1; p.y = 150 gives 0.
    float ny = t.y > 0 ? 1 - ((p.y + s.max.y) - v.max.y) / t.y : 0;
    return {std::clamp(nx, 0.0f, 1.0f), std::clamp(ny, 0.0f, 1.0f)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    GameObject* c = content.get();
    if (!c) return;
    Span v = localSpan(obj()), s = localSpan(*c);
    Vec2 t = travel();
    Vec3 p = c->localPosition();
    n = {std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f)};
    // An axis that is neither enabled nor has travel keeps its place. An enabled one without
    // travel is pinned to the window's left or top edge, whatever n says.
    if (horizontal || t.x > 0) p.x = v.min.x - s.min.x - n.x * t.x;
    if (vertical || t.y > 0) p.y = v.max.y - s.max.y + (1 - n.y) * t.y;
    Vec3 before = c->localPosition();
    c->setLocalPosition(p);
    if (!(before == p)) onValueChanged.invoke(this);
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::drag(const PointerData& d) {
    GameObject* c = content.get();
    // The parent's scale is needed below, so content without a parent cannot be dragged.
    if (!c || !c->parent()) return;
    // Pixels to the content's parent's units.
    Vec3 scale = c->parent()->lossyScale();
    Vec3 p = c->localPosition();
    if (horizontal && scale.x != 0) p.x += d.delta.x / scale.x;
    if (vertical && scale.y != 0) p.y += d.delta.y / scale.y;
    c->setLocalPosition(p);
    clamp();
    onValueChanged.invoke(this);
}

void ScrollRect::clamp() {
    setNormalizedPosition(normalizedPosition());
}

REGISTER_COMPONENT(ScrollRect) {
    REGISTER_FIELD(content);
    REGISTER_FIELD(horizontal);
    REGISTER_FIELD(vertical);
    REGISTER_FIELD(onValueChanged);
}

}  // namespace engine
