/*
 * Rebuilds the whole stack on every late update: one pass counts the shown children to set the
 * height, a second hangs them from the top edge.
 */
#include "engine/ui/VerticalLayout.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayout::lateUpdate() { arrange(); }

void VerticalLayout::arrange() {
    int shown = 0;
    for (GameObject* c : obj().children())
        if (c->activeSelf() && !c->destroyed()) ++shown;
    const float height = std::max(0.0f, padding * 2 + spacing * static_cast<float>(shown));
    auto* own = getComponent<RectTransform>();
    if (own) own->size.y = height;
    const float top = own ? own->localMax().y : 0.0f;
    int i = 0;
    for (GameObject* c : obj().children()) {
        if (!c->activeSelf() || c->destroyed()) continue;
        // With spacing 50, padding 10 and three shown children the height is 170, and their
        // centres lie 35, 85 and 135 below top.
        const Vec3 at{0, top - padding - spacing * (static_cast<float>(i) + 0.5f), 0};
        if (c->localPosition() != at) c->setLocalPosition(at);
        ++i;
    }
}

REGISTER_COMPONENT(VerticalLayout) {
    REGISTER_FIELD(spacing);
    REGISTER_FIELD(padding);
}

}  // namespace engine
