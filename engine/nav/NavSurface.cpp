/*
 * Feeds collider geometry to the navigation mesh. start() hands the surface to the NavWorld, which
 * bakes at once and calls back collectTriangles() for world-space points, three to a triangle.
 * Boxes and meshes contribute; other collider shapes add nothing.
 */
#include "engine/nav/NavSurface.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"

namespace engine {

namespace {

// For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0), so b and c swap and the
// triangle faces up. Undersides of a mesh are turned up too.
void triangle(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c) {
    // Walkable side up, whichever way the source winds it (Recast reads b - a x c - a).
    if (cross(b - a, c - a).y < 0) std::swap(b, c);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// A box's six faces, each wound to face out of the box.
void box(std::vector<Vec3>& out, const GameObject& o, const BoxCollider& b) {
    const Vec3 h = b.size() * 0.5f;
    Vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = o.transformPoint(b.center() + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                (i & 4) ? h.z : -h.z});
    const Vec3 mid = o.transformPoint(b.center());
    // Corners go round the face's rim, so swapping the second and fourth reverses the winding and
    // keeps the quad whole.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Vec3 p[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        const Vec3 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        // Out of the box means along (face centre - box centre).
        if (dot(cross(p[1] - p[0], p[2] - p[0]), centre - mid) < 0) std::swap(p[1], p[3]);
        // Splits the quad along its first diagonal: corners 0, 1, 2 and then 0, 2, 3.
        for (int t = 0; t < 2; ++t) {
            out.push_back(p[0]);
            out.push_back(p[t + 1]);
            out.push_back(p[t + 2]);
        }
    }
}

}  // namespace

void NavSurface::start() {
    added_ = true;
    NavWorld::of(scene()).addSurface(this);
}

// A surface destroyed before its start was never added, so there is nothing to remove.
void NavSurface::onDestroy() {
    if (added_) NavWorld::of(scene()).removeSurface(this);
}

void NavSurface::collectTriangles(std::vector<Vec3>& out) const {
    for (Collider* c : obj().getComponentsInChildren<Collider>()) {
        // Read at bake time: a collider enabled later is missing until the next bake.
        if (c->isTrigger() || !c->isActiveAndEnabled() || c->attachedRigidbody()) continue;
        const GameObject& o = c->obj();
        if (auto* b = dynamic_cast<BoxCollider*>(c)) {
            box(out, o, *b);
        } else if (auto* m = dynamic_cast<MeshCollider*>(c); m && m->mesh()) {
            const auto& v = m->mesh()->vertices;
            const auto& idx = m->mesh()->indices;
            // Leftover indices that make no full triangle are ignored.
            for (size_t i = 0; i + 2 < idx.size(); i += 3)
                triangle(out, o.transformPoint(v[static_cast<size_t>(idx[i])] + m->center()),
                         o.transformPoint(v[static_cast<size_t>(idx[i + 1])] + m->center()),
                         o.transformPoint(v[static_cast<size_t>(idx[i + 2])] + m->center()));
        }
    }
}

}  // namespace engine

using engine::NavSurface;
REGISTER_COMPONENT(NavSurface) {
    REGISTER_FIELD(agentRadius);
    REGISTER_FIELD(agentHeight);
    REGISTER_FIELD(maxClimb);
    REGISTER_FIELD(maxSlope);
    REGISTER_FIELD(cellSize);
}
