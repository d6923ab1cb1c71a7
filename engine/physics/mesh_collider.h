#pragma once
// A static triangle mesh (roads, ramps, terrain). Under a dynamic body it is left out of the
// body's shape: moving meshes are not supported, the world logs it once.
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
  public:
    std::shared_ptr<const MeshData> mesh;
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    ShapeDesc shape() const override;
};

}  // namespace engine
