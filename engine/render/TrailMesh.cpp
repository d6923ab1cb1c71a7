/*
 * Stores trail sections in a fixed ring and turns them into quads on demand. Adding or editing a
 * section only marks the mesh dirty; the next mesh() or lateUpdate() rebuilds it whole from the
 * ring.
 */
#include "engine/render/TrailMesh.h"

#include <algorithm>

#include "engine/assets/fields.h"

namespace engine {

int TrailMesh::add(Vec3 left, Vec3 right, float intensity, int previous) {
    // The ring is sized at the first addition, so later changes to maxSections do nothing.
    if (ring_.empty()) ring_.resize(static_cast<size_t>(std::max(1, maxSections)));
    size_t i = static_cast<size_t>(added_ % ring_.size());
    // Serials start at 1, which leaves 0 to mark a slot never written.
    ring_[i] = {left, right, std::clamp(intensity, 0.0f, 1.0f), previous, ++added_};
    dirty_ = true;
    return static_cast<int>(i);
}

void TrailMesh::setEdges(int index, Vec3 left, Vec3 right) {
    if (index < 0 || index >= static_cast<int>(ring_.size())) return;
    ring_[index].left = left;
    ring_[index].right = right;
    dirty_ = true;
}

const TrailMesh::Section* TrailMesh::section(int index) const {
    if (index < 0 || index >= static_cast<int>(ring_.size()) || ring_[index].serial == 0)
        return nullptr;
    return &ring_[index];
}

void TrailMesh::rebuild() {
    dirty_ = false;
    mesh_.positions.clear();
    mesh_.normals.clear();
    mesh_.uvs.clear();
    mesh_.colors.clear();
    mesh_.indices.clear();
    for (const Section& s : ring_) {
        if (s.serial == 0 || s.previous < 0 || s.previous >= static_cast<int>(ring_.size()))
            continue;
        // With 1024 slots, addition 1025 lands in slot 0; the section with serial 2 that named
        // slot 0 then sees serial 1025 and loses its quad.
        const Section& p = ring_[s.previous];
        // The predecessor was overwritten when its slot holds a later addition.
        if (p.serial == 0 || p.serial >= s.serial) continue;
        uint32_t b = static_cast<uint32_t>(mesh_.positions.size());
        Vec3 n = cross(s.right - p.right, p.left - p.right).normalized();
        // The normal is turned upward whichever way the trail runs.
        if (n.y < 0) n = -n;
        for (auto [pos, uv, a] : {std::tuple{p.left, Vec2{0, 0}, p.intensity},
                                  std::tuple{p.right, Vec2{1, 0}, p.intensity},
                                  std::tuple{s.right, Vec2{1, 1}, s.intensity},
                                  std::tuple{s.left, Vec2{0, 1}, s.intensity}}) {
            mesh_.positions.push_back(pos);
            mesh_.normals.push_back(n);
            mesh_.uvs.push_back(uv);
            mesh_.colors.push_back({1, 1, 1, a});
        }
        // Two triangles share the quad's diagonal, from the predecessor's left edge to this
        // section's right edge.
        mesh_.indices.insert(mesh_.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    mesh_.changed();
}

const Mesh& TrailMesh::mesh() {
    if (dirty_) rebuild();
    return mesh_;
}

void TrailMesh::lateUpdate() {
    if (dirty_) rebuild();
}

REGISTER_COMPONENT(TrailMesh) {
    REGISTER_FIELD(maxSections);
    REGISTER_FIELD(material);
}

}  // namespace engine
