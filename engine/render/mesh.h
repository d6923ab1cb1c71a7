#pragma once
// Triangle meshes: positions, normals, texture coordinates and indices, split into sub-meshes
// that each take one material of the renderer. A mesh that code changes calls changed() so
// the drawing side uploads it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/gpu_handle.h"

namespace engine {

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  // optional, one per vertex (trails use it for fading)
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int i) const;

    // Bounds in the mesh's own space, kept up to date by changed().
    Vec3 boundsCenter() const { return center_; }
    float boundsRadius() const { return radius_; }

    // Call after editing the arrays: recomputes the bounds and bumps the version.
    void changed();
    uint64_t version() const { return version_; }
    // Fills normals from the triangles (smooth across shared vertices).
    void computeNormals();
    // Appends another mesh's triangles as more of the last sub-mesh.
    void append(const Mesh& other);

    GpuSlot gpu;

  private:
    Vec3 center_{};
    float radius_ = 0;
    uint64_t version_ = 1;
};

// The "mesh" resource kind: primitive names (box, sphere, cylinder, capsule, plane, quad,
// wheel, torus) and generated meshes described by assets/meshes/<name>.json.
std::shared_ptr<Mesh> loadMesh(const std::string& name);

}  // namespace engine
