/*
 * Keeps a mesh's derived data in step with its arrays and loads meshes by name. Code that edits
 * the arrays directly must finish with changed(), which refreshes the bounds and the version;
 * append() does so itself, computeNormals() does not. loadMesh tries its cache, then the built-in
 * primitives, then a JSON file, and the result is shared by everyone who asks for that name.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_shapes.h"

namespace engine {

SubMesh Mesh::subMesh(int i) const {
    // With no explicit list the index is ignored and the whole mesh comes back; otherwise at()
    // throws for one out of range, negatives included.
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    return subMeshes.at(static_cast<size_t>(i));
}

void Mesh::changed() {
    ++version_;
    if (positions.empty()) {
        center_ = {};
        radius_ = 0;
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    center_ = (lo + hi) * 0.5f;
    radius_ = 0;
    // Compares squared distances and takes one root at the end. The radius reaches the farthest
    // vertex: a unit box gives about 0.866.
    for (const Vec3& p : positions) radius_ = std::max(radius_, (p - center_).sqrLength());
    radius_ = std::sqrt(radius_);
}

void Mesh::computeNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
             c = positions[indices[i + 2]];
        // Left-handed: clockwise triangles seen from outside face the viewer.
        Vec3 n = cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    // Vertices with no triangle, or whose normals cancel out, point up.
    for (Vec3& n : normals) n = n.sqrLength() > 0 ? n.normalized() : Vec3::up();
}

void Mesh::append(const Mesh& o) {
    uint32_t base = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), o.positions.begin(), o.positions.end());
    normals.insert(normals.end(), o.normals.begin(), o.normals.end());
    uvs.insert(uvs.end(), o.uvs.begin(), o.uvs.end());
    // The other mesh counts its vertices from 0, so its indices shift past the ones already here.
    for (uint32_t i : o.indices) indices.push_back(base + i);
    if (!subMeshes.empty()) subMeshes.back().indexCount += static_cast<uint32_t>(o.indices.size());
    changed();
}

namespace {

std::shared_ptr<Mesh> fromFile(const std::filesystem::path& path, const std::string& name) {
    std::ifstream in(path);
    if (!in) return nullptr;
    nlohmann::json j;
    try {
        in >> j;
        return generateMesh(j, name);
    } catch (const std::exception& e) {
        log("mesh \"", name, "\": ", e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Mesh> loadMesh(const std::string& name) {
    // Meshes are shared by every renderer that names them, so repeated ones batch.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    std::string dir = Engine::exists() ? Engine::current().config().assetDir.string() : "assets";
    std::string key = dir + "|" + name;
    // Held through the whole load, so one name is never built twice at once. The mutex is not
    // recursive: nothing called below may call loadMesh again.
    std::lock_guard<std::mutex> g(lock);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m = primitiveMesh(name);
    if (!m) m = fromFile(std::filesystem::path(dir) / "meshes" / (name + ".json"), name);
    // Failures are not cached, so a later call tries the file again.
    if (m) cache[key] = m;
    return m;
}

namespace {
[[maybe_unused]] const bool meshKind = registerAssetKind<Mesh>("mesh", loadMesh);
}

}  // namespace engine
