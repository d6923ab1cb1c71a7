/*
 * Makes mesh geometry from numbers: basic solids, road pieces, terrain, and models assembled from
 * parts described in JSON. The shape functions fill an empty mesh through face(), grid() or single
 * vertices and pass it through done(), which brings the bounds up to date. generateMesh picks a
 * shape by the "generate" key, and its "parts" kind goes on through assembled() and partShape().
 * Bad descriptions throw, so callers of generateMesh must be ready to catch.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/math/quat.h"
#include "engine/render/mesh_tools.h"

namespace engine::shapes {

namespace {
constexpr float kPi = 3.14159265f;

// A face spanned from `o` by edges u and v, normal n.
void face(Mesh& m, Vec3 o, Vec3 u, Vec3 v, Vec3 n) {
    // The face gets four vertices of its own, so neighbouring faces keep separate normals and the
    // edge between them stays hard.
    uint32_t a = pushVertex(m, o, n, {0, 0});
    uint32_t b = pushVertex(m, o + u, n, {1, 0});
    uint32_t c = pushVertex(m, o + u + v, n, {1, 1});
    uint32_t d = pushVertex(m, o + v, n, {0, 1});
    pushQuad(m, a, b, c, d);
}

// A grid of (rows+1) x (cols+1) vertices from f(i, j) -> position, normal.
template <class F>
void grid(Mesh& m, int rows, int cols, F f) {
    // Counts from the vertices already present, so a grid can be added to a mesh that has some.
    // rows and cols must be at least 1, as both are divided by.
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j) {
            auto [p, n] = f(i, j);
            pushVertex(m, p, n, {static_cast<float>(j) / cols, static_cast<float>(i) / rows});
        }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // Each row holds cols + 1 vertices. With cols = 2 and base 0, the first cell uses 0,
            // 1, 4 and 3, and the cell above it starts at 3.
            uint32_t a = base + i * (cols + 1) + j;
            pushQuad(m, a, a + 1, a + cols + 2, a + cols + 1);
        }
}

// Takes the mesh by value so callers can move it in; the arrays were filled directly, so until
// this runs the bounds are still zero.
Mesh done(Mesh m) {
    m.changed();
    return m;
}
}  // namespace

Mesh box(Vec3 s) {
    Mesh m;
    Vec3 h = s * 0.5f;
    face(m, {-h.x, -h.y, h.z}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, 1});
    face(m, {h.x, -h.y, -h.z}, {-s.x, 0, 0}, {0, s.y, 0}, {0, 0, -1});
    face(m, {h.x, -h.y, h.z}, {0, 0, -s.z}, {0, s.y, 0}, {1, 0, 0});
    face(m, {-h.x, -h.y, -h.z}, {0, 0, s.z}, {0, s.y, 0}, {-1, 0, 0});
    face(m, {-h.x, h.y, -h.z}, {0, 0, s.z}, {s.x, 0, 0}, {0, 1, 0});
    face(m, {-h.x, -h.y, -h.z}, {s.x, 0, 0}, {0, 0, s.z}, {0, -1, 0});
    return done(std::move(m));
}

// Rows run from the bottom pole (th = 0, y = -r) to the top. The first and last columns coincide
// but are separate vertices, so u can run 0 to 1 without wrapping back across one cell. At the
// poles a whole row shares one point.
Mesh sphere(float r, int slices, int stacks) {
    Mesh m;
    grid(m, stacks, slices, [&](int i, int j) {
        float th = kPi * i / stacks, ph = 2 * kPi * j / slices;
        Vec3 n{std::sin(th) * std::cos(ph), -std::cos(th), std::sin(th) * std::sin(ph)};
        return std::pair{n * r, n};
    });
    return done(std::move(m));
}

// The wall is a one-row grid with sideways normals. The caps need vertices of their own at the
// same rim, because their normals point up or down.
Mesh cylinder(float r, float height, int slices) {
    Mesh m;
    float h = height * 0.5f;
    grid(m, 1, slices, [&](int i, int j) {
        float ph = 2 * kPi * j / slices;
        Vec3 n{std::cos(ph), 0, std::sin(ph)};
        return std::pair{Vec3{n.x * r, i ? h : -h, n.z * r}, n};
    });
    for (int side = 0; side < 2; ++side) {
        float y = side ? h : -h;
        Vec3 n{0, side ? 1.0f : -1.0f, 0};
        uint32_t c = pushVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j < slices; ++j) {
            float a0 = 2 * kPi * j / slices, a1 = 2 * kPi * (j + 1) / slices;
            uint32_t p0 = pushVertex(m, {std::cos(a0) * r, y, std::sin(a0) * r}, n, {0, 0});
            uint32_t p1 = pushVertex(m, {std::cos(a1) * r, y, std::sin(a1) * r}, n, {1, 0});
            m.indices.insert(m.indices.end(), {c, p0, p1});
        }
    }
    return done(std::move(m));
}

// height is the full height, round ends included. Below 2 * r the straight part is clamped to
// nothing, leaving a sphere of radius r.
Mesh capsule(float r, float height, int slices, int stacks) {
    Mesh m;
    float half = std::max(0.0f, height * 0.5f - r);
    int rows = stacks * 2 + 1;
    grid(m, rows, slices, [&](int i, int j) {
        // Lower cap rows 0..stacks, upper cap rows stacks+1..rows.
        bool upper = i > stacks;
        // The equator is used twice, once per cap, and the row of cells between the two copies is
        // the straight wall. With stacks = 4, rows 4 and 5 both get k = 4, the first at -half and
        // the second at +half.
        int k = upper ? i - 1 : i;
        float th = kPi * k / (2 * stacks);
        float ph = 2 * kPi * j / slices;
        Vec3 n{std::sin(th) * std::cos(ph), -std::cos(th), std::sin(th) * std::sin(ph)};
        Vec3 p = n * r + Vec3{0, upper ? half : -half, 0};
        return std::pair{p, n};
    });
    return done(std::move(m));
}

Mesh plane(float w, float d, int cells) {
    Mesh m;
    // Zero or negative cells would divide by zero or leave no vertices.
    cells = std::max(1, cells);
    grid(m, cells, cells, [&](int i, int j) {
        return std::pair{Vec3{-w / 2 + w * j / cells, 0, -d / 2 + d * i / cells}, Vec3::up()};
    });
    return done(std::move(m));
}

Mesh quad(float w, float h) {
    Mesh m;
    face(m, {-w / 2, -h / 2, 0}, {w, 0, 0}, {0, h, 0}, {0, 0, -1});
    return done(std::move(m));
}

// The ring lies in the y-z plane around the x axis, like a wheel on an axle along x. R reaches the
// middle of the tube, so the outer radius is R + tube: 0.5 and 0.15 give 0.65.
Mesh torus(float R, float tube, int rings, int sides) {
    Mesh m;
    grid(m, rings, sides, [&](int i, int j) {
        float u = 2 * kPi * i / rings, v = 2 * kPi * j / sides;
        Vec3 ringDir{0, std::cos(u), std::sin(u)};
        Vec3 n = ringDir * std::cos(v) + Vec3{std::sin(v), 0, 0};
        return std::pair{ringDir * R + n * tube, n};
    });
    return done(std::move(m));
}

// The tile starts at z = 0 and runs to z = length, so copies placed length apart meet. Sub-mesh 0
// is the road and sub-mesh 1 both kerbs, so each can take its own material.
Mesh roadTile(float length, float width, float kerb, float kerbH) {
    Mesh m;
    face(m, {-width / 2, 0, 0}, {0, 0, length}, {width, 0, 0}, Vec3::up());
    // Runs before the kerbs are added, so only the road's coordinates are rescaled and the kerbs
    // keep 0 to 1.
    for (auto& uv : m.uvs) uv = {uv.x * width / 4, uv.y * length / 4};
    m.subMeshes.push_back({0, static_cast<uint32_t>(m.indices.size())});
    uint32_t kerbStart = static_cast<uint32_t>(m.indices.size());
    for (int side = 0; side < 2; ++side) {
        // The kerbs sit outside the road width: width 6 and kerb 0.3 put them from -3.3 to -3 and
        // from 3 to 3.3.
        float x0 = side ? width / 2 : -width / 2 - kerb;
        face(m, {x0, kerbH, 0}, {0, 0, length}, {kerb, 0, 0}, Vec3::up());
        face(m, {x0, 0, 0}, {0, kerbH, 0}, {0, 0, length}, Vec3::left());
        face(m, {x0 + kerb, 0, length}, {0, kerbH, 0}, {0, 0, -length}, Vec3::right());
    }
    m.subMeshes.push_back({kerbStart, static_cast<uint32_t>(m.indices.size()) - kerbStart});
    return done(std::move(m));
}

Mesh ramp(float w, float len, float h) {
    Mesh m;
    // Perpendicular to the slope's edge (0, h, len), as h * len - len * h = 0.
    Vec3 slope = Vec3{0, len, -h}.normalized();
    face(m, {-w / 2, 0, 0}, {0, h, len}, {w, 0, 0}, slope);
    face(m, {-w / 2, 0, len}, {w, 0, 0}, {0, h, 0}, Vec3::forward());
    face(m, {-w / 2, 0, 0}, {w, 0, 0}, {0, 0, len}, Vec3::down());
    for (int side = 0; side < 2; ++side) {
        float x = side ? w / 2 : -w / 2;
        Vec3 n = side ? Vec3::right() : Vec3::left();
        uint32_t a = pushVertex(m, {x, 0, 0}, n, {0, 0});
        uint32_t b = pushVertex(m, {x, 0, len}, n, {1, 0});
        uint32_t c = pushVertex(m, {x, h, len}, n, {1, 1});
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    return done(std::move(m));
}

// Each inner list is a row across x, and successive rows go along z from 0. Throws unless there
// are at least two rows of at least two heights, all equally long.
Mesh terrainStrip(const std::vector<std::vector<float>>& hs, float cell) {
    Mesh m;
    if (hs.size() < 2 || hs[0].size() < 2) throw std::invalid_argument("terrain needs 2x2 heights");
    int rows = static_cast<int>(hs.size()) - 1, cols = static_cast<int>(hs[0].size()) - 1;
    for (auto& r : hs)
        if (static_cast<int>(r.size()) != cols + 1)
            throw std::invalid_argument("terrain rows differ in length");
    // Centres the strip on x: three heights per row with cell 2 give x = -2, 0 and 2.
    float x0 = -cols * cell / 2;
    grid(m, rows, cols, [&](int i, int j) {
        return std::pair{Vec3{x0 + j * cell, hs[i][j], i * cell}, Vec3::up()};
    });
    m.computeNormals();
    // Triangles here run counter-clockwise from above: flip the computed normals up.
    for (Vec3& n : m.normals)
        if (n.y < 0) n = -n;
    return done(std::move(m));
}

}  // namespace engine::shapes

namespace engine {

// Builds a new mesh on each call. Null for an unknown name is an ordinary answer: loadMesh goes on
// to look for a file, while partShape throws.
std::shared_ptr<Mesh> primitiveMesh(const std::string& name) {
    Mesh m;
    if (name == "box" || name == "cube")
        m = shapes::box();
    else if (name == "sphere")
        m = shapes::sphere();
    else if (name == "cylinder")
        m = shapes::cylinder();
    else if (name == "capsule")
        m = shapes::capsule();
    else if (name == "plane")
        m = shapes::plane();
    else if (name == "quad")
        m = shapes::quad();
    else if (name == "wheel" || name == "torus")
        m = shapes::torus();
    else
        return nullptr;
    // Set after the shape is chosen, because assigning the shape replaces the whole mesh, name
    // included.
    m.name = name;
    return std::make_shared<Mesh>(std::move(m));
}

namespace {

// Only a missing key gives the default; a key with the wrong form throws.
Vec3 vec3(const nlohmann::json& j, const char* key, Vec3 d) {
    if (!j.contains(key)) return d;
    const auto& a = j.at(key);
    if (!a.is_array() || a.size() != 3) throw std::invalid_argument(std::string(key) + " needs 3 numbers");
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

// A part's "color": [r, g, b] or [r, g, b, a], 0..1; white when it names none.
Color partColor(const nlohmann::json& p) {
    if (!p.contains("color")) return Color::white();
    const auto& a = p.at("color");
    if (!a.is_array() || a.size() < 3 || a.size() > 4)
        throw std::invalid_argument("color needs 3 or 4 numbers");
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(),
            a.size() == 4 ? a[3].get<float>() : 1.0f};
}

// The key is required: at() throws when it is missing. An empty list passes and gives no points.
std::vector<Vec2> points2(const nlohmann::json& p, const char* key) {
    std::vector<Vec2> out;
    for (const auto& q : p.at(key)) {
        if (!q.is_array() || q.size() != 2) throw std::invalid_argument(std::string(key) + " needs pairs");
        out.push_back({q[0].get<float>(), q[1].get<float>()});
    }
    return out;
}

std::vector<Vec3> points3(const nlohmann::json& p, const char* key) {
    std::vector<Vec3> out;
    for (const auto& q : p.at(key)) {
        if (!q.is_array() || q.size() != 3) throw std::invalid_argument(std::string(key) + " needs triples");
        out.push_back({q[0].get<float>(), q[1].get<float>(), q[2].get<float>()});
    }
    return out;
}

// One part's shape: a named primitive, or one made by the modelling tools
//   {"shape": "lathe", "profile": [[radius, y], ...], "segments": 24, "crease": 40}
//   {"shape": "sweep", "path": [[x, y, z], ...], "radius": r | "section": [[x, y], ...],
//    "sides": 10, "steps": 6, "caps": true}
//   {"shape": "extrude", "outline": [[x, y], ...], "depth": d, "bevel": b, "bevelSteps": 2}
Mesh partShape(const nlohmann::json& p) {
    const std::string kind = p.at("shape").get<std::string>();
    auto num = [&](const char* k, float d) { return p.contains(k) ? p.at(k).get<float>() : d; };
    auto count = [&](const char* k, int d) { return p.contains(k) ? p.at(k).get<int>() : d; };
    if (kind == "lathe")
        return shapes::lathe(points2(p, "profile"), count("segments", 24), num("crease", 40));
    if (kind == "sweep") {
        // A given section wins; radius and sides are read only without one.
        std::vector<Vec2> section = p.contains("section") ? points2(p, "section")
                                                          : shapes::circleSection(num("radius", 0.02f),
                                                                                  count("sides", 10));
        return shapes::sweep(section, points3(p, "path"), count("steps", 6), p.value("caps", true));
    }
    if (kind == "extrude")
        return shapes::extrude(points2(p, "outline"), num("depth", 0.1f), num("bevel", 0),
                               count("bevelSteps", 2), num("crease", 50));
    std::shared_ptr<Mesh> prim = primitiveMesh(kind);
    if (!prim) throw std::invalid_argument("unknown part shape");
    // The arrays can be moved out because primitiveMesh has just made this mesh and nobody else
    // holds it. Doing this to a mesh from loadMesh would empty the cached one.
    return std::move(*prim);
}

// A model put together from parts, each placed, turned and sized, each on the sub-mesh it
// names (one material slot per sub-mesh, so a rider's jacket, gloves and boots take their own).
// "smooth": degrees smooths the normals where parts meet. A part's "color" tints its vertices
// (white where a part names none), so many small props of one material draw as one.
Mesh assembled(const nlohmann::json& parts, float smoothDegrees) {
    if (!parts.is_array() || parts.empty()) throw std::invalid_argument("parts needs a list");
    int subMeshes = 0;
    bool tinted = false;
    for (const auto& p : parts) {
        // The highest number used sets the count, so a gap keeps its slot: parts on 0 and 2 give
        // three sub-meshes, the middle one with no indices.
        subMeshes = std::max(subMeshes, p.value("subMesh", 0) + 1);
        // One coloured part is enough to colour the whole model, since colors must hold either
        // nothing or one entry per vertex.
        tinted = tinted || p.contains("color");
    }
    if (subMeshes > 64) throw std::invalid_argument("too many sub-meshes");
    Mesh out;
    // A sub-mesh is a single run of indices, so the parts are gathered by sub-mesh number,
    // whatever their order in the list.
    for (int s = 0; s < subMeshes; ++s) {
        SubMesh sub;
        sub.firstIndex = static_cast<uint32_t>(out.indices.size());
        for (const auto& p : parts) {
            if (p.value("subMesh", 0) != s) continue;
            const Mesh shaped = partShape(p);
            const Mesh* prim = &shaped;
            const Vec3 at = vec3(p, "position", {});
            const Quat turn = Quat::euler(vec3(p, "rotation", {}));
            const Vec3 size = vec3(p, "scale", {1, 1, 1});
            const Color tint = tinted ? partColor(p) : Color::white();
            const uint32_t base = static_cast<uint32_t>(out.positions.size());
            for (size_t i = 0; i < prim->positions.size(); ++i) {
                // Scale, then turn, then move: the size is along the part's own axes and the
                // position is unaffected by either.
                out.positions.push_back(at + turn * scale(prim->positions[i], size));
                Vec3 n = prim->normals[i];
                // Normals divide by the size where positions multiply, or they would tilt off a
                // stretched surface. With size (2, 1, 1), the normal (0.707, 0.707, 0) becomes
                // (0.354, 0.707, 0), about (0.447, 0.894, 0) once normalized. An axis of size 0
                // drops out instead of dividing by zero.
                n = {size.x != 0 ? n.x / size.x : 0, size.y != 0 ? n.y / size.y : 0,
                     size.z != 0 ? n.z / size.z : 0};
                out.normals.push_back(n.sqrLength() > 0 ? (turn * n).normalized() : Vec3::up());
                out.uvs.push_back(i < prim->uvs.size() ? prim->uvs[i] : Vec2{});
                if (tinted) out.colors.push_back(tint);
            }
            for (uint32_t i : prim->indices) out.indices.push_back(base + i);
        }
        // Still counted when no part matched, which gives an empty range.
        sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.firstIndex;
        out.subMeshes.push_back(sub);
    }
    // Runs once all parts are in, so it can work across the joins between them.
    if (smoothDegrees > 0) shapes::smoothNormals(out, smoothDegrees);
    out.changed();
    return out;
}

// A model made in the space of an ancestor (a moped's own metres) for an object placed, turned
// and scaled below it: `into` is the inverse of that placement, a 3x3 matrix by rows then the
// offset. The positions are taken through it, and the normals such that the object's own
// placement turns them back true.
void placeInto(Mesh& m, const std::vector<float>& a) {
    // Both checks come before any vertex is touched, so a rejected list leaves the mesh as it was.
    if (a.size() != 12) throw std::invalid_argument("into needs 12 numbers");
    for (float v : a)
        if (!std::isfinite(v)) throw std::invalid_argument("into needs finite numbers");
    auto apply = [&](Vec3 p) {
        return Vec3{a[0] * p.x + a[1] * p.y + a[2] * p.z, a[3] * p.x + a[4] * p.y + a[5] * p.z,
                    a[6] * p.x + a[7] * p.y + a[8] * p.z};
    };
    // For a placement that doubles the size and then moves up by 1, the inverse has 0.5 on the
    // diagonal and offset (0, -0.5, 0). The point (2, 1, 0) becomes (1, 0, 0), which the placement
    // takes back to (2, 1, 0).
    for (Vec3& p : m.positions) p = apply(p) + Vec3{a[9], a[10], a[11]};
    for (Vec3& n : m.normals) {
        // Directions take no offset. Multiplying the result by the placement's own 3x3 matrix
        // gives the first direction again, up to length.
        Vec3 t = apply(n).normalized();
        n = t.sqrLength() > 0 ? t : Vec3::up();
    }
    m.changed();
}

}  // namespace

// "generate" is required, and so are "heights" for terrain and "parts" for parts; other sizes fall
// back to the defaults given here. An unknown kind throws.
std::shared_ptr<Mesh> generateMesh(const nlohmann::json& j, const std::string& name) {
    std::string kind = j.at("generate").get<std::string>();
    auto num = [&](const char* k, float d) { return j.contains(k) ? j.at(k).get<float>() : d; };
    Mesh m;
    if (kind == "road")
        m = shapes::roadTile(num("length", 10), num("width", 6), num("kerb", 0.3f),
                             num("kerbHeight", 0.15f));
    else if (kind == "ramp")
        m = shapes::ramp(num("width", 3), num("length", 5), num("height", 1.2f));
    else if (kind == "terrain")
        m = shapes::terrainStrip(j.at("heights").get<std::vector<std::vector<float>>>(),
                                 num("cell", 2));
    else if (kind == "box")
        m = shapes::box({num("x", 1), num("y", 1), num("z", 1)});
    else if (kind == "cylinder")
        m = shapes::cylinder(num("radius", 0.5f), num("height", 2));
    else if (kind == "wheel")
        m = shapes::torus(num("radius", 0.5f), num("tube", 0.15f));
    else if (kind == "parts")
        m = assembled(j.at("parts"), num("smooth", 0));
    else
        throw std::invalid_argument("unknown mesh kind \"" + kind + "\"");
    // Works on the finished mesh, so it applies to every kind and, for parts, after smoothing.
    if (j.contains("into")) placeInto(m, j.at("into").get<std::vector<float>>());
    m.name = name;
    return std::make_shared<Mesh>(std::move(m));
}

}  // namespace engine
