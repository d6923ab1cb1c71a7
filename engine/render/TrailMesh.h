#pragma once
// A ribbon mesh of sections in a ring buffer (skid marks, tyre trails): each section is a pair
// of edge points with an intensity (its opacity) and the index of the section before it on the
// same trail (-1 starts a trail). Quads join each section to its predecessor while that one
// has not been overwritten. The mesh is rebuilt at most once a frame, only after additions.
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class TrailMesh : public Component {
  public:
    struct Section {
        Vec3 left, right;
        float intensity = 0;
        int previous = -1;
        uint64_t serial = 0;  // which addition wrote this slot
    };

    int maxSections = 1024;
    Asset<Material> material;

    // Adds a section; returns its index (to pass as `previous` next time).
    int add(Vec3 left, Vec3 right, float intensity, int previous);
    // Changes the edges of a section already added (the first of a trail learns its direction
    // from the second).
    void setEdges(int index, Vec3 left, Vec3 right);
    const Section* section(int index) const;
    uint64_t sectionsAdded() const { return added_; }

    // The ribbon as it stands (rebuilt when sections were added since the last call).
    const Mesh& mesh();
    void lateUpdate() override;

  private:
    void rebuild();
    std::vector<Section> ring_;
    uint64_t added_ = 0;
    bool dirty_ = false;
    Mesh mesh_;
};

}  // namespace engine
