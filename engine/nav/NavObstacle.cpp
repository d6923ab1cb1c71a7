/*
 * Registers a box with the NavWorld while enabled and gives the world bounds to carve. The bounds
 * are read at carving, so a later move shows only once the box is carved again.
 */
#include "engine/nav/NavObstacle.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void NavObstacle::onEnable() {
    NavWorld::of(scene()).addObstacle(this);
}

void NavObstacle::onDisable() {
    if (auto* w = scene().findSystem<NavWorld>()) w->removeObstacle(this);
}

void NavObstacle::worldBounds(Vec3& lo, Vec3& hi) const {
    const Vec3 h = size * 0.5f;
    // The centre lies inside the box, so starting from it never widens the result.
    lo = hi = obj().transformPoint(center);
    // Bits of i pick the corner's signs: 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = obj().transformPoint(center + Vec3{(i & 1) ? h.x : -h.x,
                                                          (i & 2) ? h.y : -h.y,
                                                          (i & 4) ? h.z : -h.z});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
}

}  // namespace engine

using engine::NavObstacle;
REGISTER_COMPONENT(NavObstacle) {
    REGISTER_FIELD(center);
    REGISTER_FIELD(size);
}
