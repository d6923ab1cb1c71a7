/*
 * Turns a collider's ShapeDesc and scale into a Bullet collision shape. Boxes, spheres and
 * capsules are built around their own origin from absolute scales, and scaleVec() supplies their
 * scaled centre separately. Meshes have both centre and scale baked into their vertices, and their
 * buffers live in the ColliderState.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace engine {

namespace {
Vec3 absVec(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

Vec3 scaleVec(Vec3 center, Vec3 scale, const ShapeDesc& desc) {
    // makeShape() already adds the centre to each mesh vertex, so returning it here would offset
    // the mesh twice.
    if (desc.kind == ShapeDesc::Mesh) return {};
    return engine::scale(center, scale);
}

std::unique_ptr<btCollisionShape> makeShape(ColliderState& c) {
    const ShapeDesc& s = c.desc;
    Vec3 k = absVec(c.scale);
    constexpr float kMin = 1e-4f;
    switch (s.kind) {
        case ShapeDesc::Box: {
            Vec3 half = absVec(engine::scale(s.size, k)) * 0.5f;
            half = {std::max(half.x, kMin), std::max(half.y, kMin), std::max(half.z, kMin)};
            auto box = std::make_unique<btBoxShape>(bt(half));
            // Thin parts (a number plate) need a margin smaller than themselves.
            float m = std::min({0.04f, half.x * 0.2f, half.y * 0.2f, half.z * 0.2f});
            // The margin is a fifth of the thinnest half extent, capped at 0.04: half extent 0.005
            // gives 0.001, while 0.5 gives 0.04.
            box->setMargin(m);
            return box;
        }
        case ShapeDesc::Sphere: {
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
            // becomes 1.5.
            float r = std::max(std::abs(s.radius) * std::max({k.x, k.y, k.z}), kMin);
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeDesc::Capsule: {
            float axis = s.direction == 0 ? k.x : (s.direction == 2 ? k.z : k.y);
            float across = s.direction == 0
                               ? std::max(k.y, k.z)
                               : (s.direction == 2 ? std::max(k.x, k.y) : std::max(k.x, k.z));
            float r = std::max(std::abs(s.radius) * across, kMin);
            // Height includes both caps, but Bullet wants only the cylinder between them: height 2
            // and radius 0.5 leave 1. A capsule shorter than its diameter becomes a sphere.
            float cyl = std::max(std::abs(s.height) * axis - 2 * r, 0.0f);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ShapeDesc::Mesh: {
            if (!s.mesh || s.mesh->indices.size() < 3 || s.mesh->vertices.empty()) return nullptr;
            c.meshVerts.clear();
            for (Vec3 v : s.mesh->vertices) {
                // The signed scale is used here, so a negative axis mirrors the mesh.
                Vec3 p = engine::scale(v + s.center, c.scale);
                c.meshVerts.insert(c.meshVerts.end(), {p.x, p.y, p.z});
            }
            // Drop triangles that point past the vertex list instead of reading outside it.
            c.meshIndices.clear();
            int nv = int(s.mesh->vertices.size());
            // One or two leftover indices at the end are ignored: 7 indices give two triangles.
            for (size_t i = 0; i + 2 < s.mesh->indices.size(); i += 3) {
                int a = s.mesh->indices[i], b = s.mesh->indices[i + 1], d = s.mesh->indices[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= nv || b >= nv || d >= nv) continue;
                c.meshIndices.insert(c.meshIndices.end(), {a, b, d});
            }
            if (c.meshIndices.empty()) return nullptr;
            btIndexedMesh im;
            im.m_numTriangles = int(c.meshIndices.size() / 3);
            im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c.meshIndices.data());
            im.m_triangleIndexStride = 3 * sizeof(int);
            im.m_numVertices = nv;
            // Bullet keeps these pointers without copying, so both buffers and meshArray must stay
            // alive and unresized while the shape is in use.
            im.m_vertexBase = reinterpret_cast<const unsigned char*>(c.meshVerts.data());
            im.m_vertexStride = 3 * sizeof(btScalar);
            c.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            c.meshArray->addIndexedMesh(im, PHY_INTEGER);
            return std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
        }
    }
    return nullptr;
}

}  // namespace engine
