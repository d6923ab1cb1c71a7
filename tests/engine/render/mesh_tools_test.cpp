// The modelling tools: lathe, sweep, extrude with bevel, normal smoothing, and the generated
// model descriptions that use them.
#include "engine/render/mesh_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/mesh_shapes.h"

namespace {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

// The area the triangles cover, seen along z (for flat caps).
float areaFacing(const Mesh& m, float normalZ) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t t[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
        bool cap = true;
        for (uint32_t k : t) cap &= std::abs(m.normals[k].z - normalZ) < 1e-4f;
        if (!cap) continue;
        Vec3 p = m.positions[t[0]], q = m.positions[t[1]], r = m.positions[t[2]];
        a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}

void expectWellFormed(const Mesh& m) {
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    for (const Vec3& n : m.normals) ASSERT_NEAR(n.length(), 1.0f, 1e-3f);
    for (const Vec2& uv : m.uvs) ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
}

TEST(MeshTools, LatheTurnsTheProfileRoundTheAxisSmoothOrSharp) {
    // A tyre-like profile: a rounded bulge (smooth) standing on a flat bottom (a sharp rim).
    Mesh m = engine::shapes::lathe({{0, 0}, {1, 0}, {1.1f, 0.5f}, {1, 1}}, 16);
    expectWellFormed(m);
    for (const Vec3& p : m.positions) {
        float r = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_LE(r, 1.1f + 1e-4f);
    }
    // The bottom's edge at radius 1, y 0 is sharp: it carries a straight-down normal and one
    // facing outward; the bulge's middle is smooth, one outward normal per place.
    int down = 0, sideways = 0;
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        Vec3 p = m.positions[i];
        if (std::abs(p.y) < 1e-5f && std::abs(std::sqrt(p.x * p.x + p.z * p.z) - 1) < 1e-4f) {
            down += m.normals[i].y < -0.99f;
            sideways += m.normals[i].y > -0.5f;
        }
        if (std::abs(p.y - 0.5f) < 1e-5f) {
            EXPECT_NEAR(m.normals[i].y, 0, 1e-4f);
        }
    }
    EXPECT_EQ(down, 17);
    EXPECT_EQ(sideways, 17);
}

TEST(MeshTools, SweepFollowsThePathThroughEveryPoint) {
    const std::vector<Vec3> path = {{0, 0, 0}, {0, 0.5f, 1}, {1, 0.5f, 2}, {1, 0, 3}};
    Mesh m = engine::shapes::sweep(engine::shapes::circleSection(0.05f, 8), path, 4, false);
    expectWellFormed(m);
    // Each ring of 9 vertices (the seam repeated) sits round the path: the rings at the path's
    // points are centred on them, at the section's radius.
    const size_t ring = 9;
    ASSERT_EQ(m.vertexCount(), ring * ((path.size() - 1) * 4 + 1));
    for (size_t k = 0; k < path.size(); ++k) {
        Vec3 c{};
        size_t first = k * 4 * ring;
        for (size_t j = 0; j < 8; ++j) c += m.positions[first + j];
        c = c / 8.0f;
        EXPECT_NEAR(engine::distance(c, path[k]), 0, 1e-3f) << k;
        EXPECT_NEAR(engine::distance(m.positions[first], path[k]), 0.05f, 1e-3f) << k;
    }
    // Caps close both ends with their own flat normals along the path.
    Mesh capped = engine::shapes::sweep(engine::shapes::circleSection(0.05f, 8), path, 4, true);
    EXPECT_GT(capped.triangleCount(), m.triangleCount());
}

TEST(MeshTools, ExtrudeKeepsTheOutlineAndRoundsItsEdges) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        float area;
    };
    // An L (concave: the caps must not fan across the notch) in both windings, and a square.
    const std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vec2> ellClockwise(ell.rbegin(), ell.rend());
    for (const Case& c : {Case{"square", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, 1},
                          Case{"L", ell, 3}, Case{"L clockwise", ellClockwise, 3}}) {
        Mesh plain = engine::shapes::extrude(c.outline, 0.4f, 0, 1);
        expectWellFormed(plain);
        EXPECT_NEAR(areaFacing(plain, 1), c.area, 1e-3f) << c.what;
        EXPECT_NEAR(areaFacing(plain, -1), c.area, 1e-3f) << c.what;
        Mesh bevelled = engine::shapes::extrude(c.outline, 0.4f, 0.05f, 3);
        expectWellFormed(bevelled);
        // The bevel takes the cap in from the outline but never out past it or the depth.
        EXPECT_LT(areaFacing(bevelled, 1), c.area - 0.01f) << c.what;
        Vec3 lo = bevelled.positions[0], hi = lo;
        for (const Vec3& p : bevelled.positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        EXPECT_NEAR(hi.z - lo.z, 0.4f, 1e-4f) << c.what;
        EXPECT_NEAR(lo.x, c.outline[0].x < 0 ? -0.5f : 0.0f, 1e-4f) << c.what;
    }
}

TEST(MeshTools, SmoothingJoinsShallowSeamsAndKeepsCreases) {
    // Two vertices at one place, one pair 30 degrees apart, the other 90.
    for (auto [degrees, joined] : {std::pair{30.0f, true}, std::pair{90.0f, false}}) {
        Mesh m;
        float a = degrees * 3.14159265f / 180;
        m.positions = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
        m.normals = {{0, 1, 0}, {std::sin(a), std::cos(a), 0}, {0, 1, 0}};
        m.uvs.resize(3);
        m.indices = {0, 1, 2};
        engine::shapes::smoothNormals(m, 50);
        EXPECT_EQ(std::abs(m.normals[0].x - m.normals[1].x) < 1e-4f, joined) << degrees;
        EXPECT_NEAR(m.normals[0].length(), 1, 1e-4f);
        EXPECT_EQ(m.normals[2], Vec3(0, 1, 0));  // alone at its place
    }
}

TEST(MeshTools, BadInputIsRefused) {
    using engine::shapes::extrude;
    using engine::shapes::lathe;
    using engine::shapes::sweep;
    EXPECT_THROW(lathe({{1, 0}}), std::invalid_argument);
    EXPECT_THROW(lathe({{1, 0}, {1, 1}}, 2), std::invalid_argument);
    EXPECT_THROW(lathe({{1, 0}, {1, 1}}, 100000), std::invalid_argument);
    EXPECT_THROW(sweep({{0, 0}, {1, 0}}, {{0, 0, 0}, {0, 0, 1}}), std::invalid_argument);
    EXPECT_THROW(sweep(engine::shapes::circleSection(0.1f), {{0, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(extrude({{0, 0}, {1, 0}}, 1), std::invalid_argument);
    EXPECT_THROW(extrude({{0, 0}, {1, 0}, {0, 1}}, 0), std::invalid_argument);
}

TEST(MeshTools, ModelDescriptionsBuildToolPartsOnTheirSubMeshes) {
    auto j = nlohmann::json::parse(R"({"generate": "parts", "smooth": 40, "parts": [
        {"shape": "lathe", "profile": [[0.2, -0.1], [0.25, 0], [0.2, 0.1]], "segments": 12,
         "rotation": [0, 0, 90], "subMesh": 0},
        {"shape": "sweep", "path": [[0, 0, 0], [0, 0.3, 0.2], [0, 0.6, 0.2]], "radius": 0.02,
         "subMesh": 1},
        {"shape": "extrude", "outline": [[0, 0], [0.4, 0], [0.4, 0.1], [0, 0.1]], "depth": 0.2,
         "bevel": 0.02, "position": [0, 1, 0], "subMesh": 2},
        {"shape": "box", "scale": [0.1, 0.1, 0.1], "subMesh": 2}]})");
    auto m = engine::generateMesh(j, "model");
    ASSERT_TRUE(m);
    expectWellFormed(*m);
    ASSERT_EQ(m->subMeshCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_GT(m->subMesh(s).indexCount, 0u) << s;
    // The lathe turned on its side: its axis along x, so it spans 0.2 in x and 0.5 in y and z.
    EXPECT_GT(m->boundsRadius(), 0.5f);
    for (const char* bad : {R"({"generate": "parts", "parts": [{"shape": "lathe"}]})",
                            R"({"generate": "parts", "parts": [{"shape": "sweep", "path": [[0, 0]]}]})",
                            R"({"generate": "parts", "parts": [{"shape": "teapot"}]})"})
        EXPECT_ANY_THROW(engine::generateMesh(nlohmann::json::parse(bad), "bad")) << bad;
}

}  // namespace
