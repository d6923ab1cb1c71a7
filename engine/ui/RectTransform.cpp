/*
 * Works out a widget's size, its local corners and its bounds on the screen. screenRect() builds
 * on localMin() and localMax(), which both start from resolvedSize(), so hit tests and drawing
 * follow a stretched parent with nothing cached.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectTransform::setup() {
    scene().system<UiSystem>().widgetMade();
}

Vec2 RectTransform::resolvedSize() const {
    if (!stretch || !gameObject()->parent()) return size;
    GameObject* p = gameObject()->parent();
    // A canvas's rectangle is the screen, whatever its shape.
    if (auto* c = p->getComponent<Canvas>()) return c->size();
    // Recurses through stretched parents until one has a fixed size, or a canvas gives the
    // screen's.
    if (auto* r = p->getComponent<RectTransform>()) return r->resolvedSize();
    return size;
}

Vec2 RectTransform::localMin() const {
    Vec2 s = resolvedSize();
    // A size of 100 by 40 with pivot (0.5, 0.5) starts at (-50, -20).
    return {-pivot.x * s.x, -pivot.y * s.y};
}

ScreenRect RectTransform::screenRect() const {
    Vec2 a = localMin(), b = localMax();
    const GameObject& o = obj();
    Vec3 c[4] = {o.transformPoint({a.x, a.y, 0}), o.transformPoint({b.x, a.y, 0}),
                 o.transformPoint({a.x, b.y, 0}), o.transformPoint({b.x, b.y, 0})};
    // Starts from a real corner, as starting from zero would pull the origin into the bounds. A
    // rotated widget gets the upright box around it.
    ScreenRect r{{c[0].x, c[0].y}, {c[0].x, c[0].y}};
    for (const Vec3& p : c) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

ScreenRect screenRectOf(const GameObject& o) {
    if (auto* r = o.getComponent<RectTransform>()) return r->screenRect();
    Vec3 p = o.position();
    return {{p.x, p.y}, {p.x, p.y}};
}

REGISTER_COMPONENT(RectTransform) {
    REGISTER_FIELD(size);
    REGISTER_FIELD(pivot);
    REGISTER_FIELD(stretch);
    REGISTER_FIELD(anchor);
    REGISTER_FIELD(portraitOffset);
    REGISTER_FIELD(anchorShift);
}

}  // namespace engine
