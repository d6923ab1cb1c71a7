#pragma once
// A static triangle mesh (roads, ramps, terrain). Under a dynamic body it is left out of the
// body's shape: moving meshes are not supported, the world logs it once.
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
  public:
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    void setMesh(std::shared_ptr<const MeshData> mesh);
    ShapeDesc shape() const override;

  private:
    std::shared_ptr<const MeshData> mesh_;
};

}  // namespace engine
