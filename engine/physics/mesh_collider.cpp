/*
 * Hands a triangle mesh to the physics world as a shared, read-only shape; both setMesh forms end
 * in the same setter.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/assets/fields.h"

namespace engine {

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    auto m = std::make_shared<MeshData>();
    m->vertices = std::move(vertices);
    m->indices = std::move(indices);
    setMesh(std::shared_ptr<const MeshData>(std::move(m)));
}

// Compares pointers, not triangles: the same pointer changes nothing, while a new one with equal
// contents still queues an update.
void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
    set(mesh_, mesh);
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Mesh;
    s.center = center();
    s.mesh = mesh_;
    return s;
}

}  // namespace engine

using engine::MeshCollider;
REGISTER_COMPONENT(MeshCollider) {
    c.property("isTrigger", &MeshCollider::isTrigger, &MeshCollider::setTrigger);
}
