/*
 * Builds meshes from 2D outlines and 3D paths, and blends normals where vertices coincide. Each
 * builder checks its input, works out 2D edge normals, then writes rows of vertices with
 * pushVertex and links neighbouring rows through joinRows and pushQuad. A row repeats its first
 * position at the end so that u can run the whole way from 0 to 1; lathe and extrude also double a
 * position where a corner must stay sharp, since a vertex holds one normal. sweep and extrude turn
 * the outline counter-clockwise first, because both triangulate and the outward normals depend on
 * it.
 */
#include "engine/render/mesh_tools.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace engine::shapes {

// The three arrays grow together, so one index serves them all. It is taken after the push: the
// first vertex of an empty mesh gets 0.
uint32_t pushVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Both triangles start at a and share the diagonal a-c, so the corners must come in order round
// the quad; a crossed order would fold it.
void pushQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

namespace {

constexpr float kPi = 3.14159265f;
// Keeps the work bounded: triangulate scans the outline again for each ear, so its cost climbs
// steeply with the number of points.
constexpr size_t kMaxPoints = 4096;

// lathe, circleSection, sweep and extrude call it before building anything, so bad arguments leave
// no half-made mesh.
void need(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(what);
}

// Angles are compared through their cosines, which fall as the angle grows. For 40 degrees the
// limit is about 0.766, and two unit normals whose dot product reaches it count as smooth.
float cosOf(float degrees) {
    return std::cos(degrees * kPi / 180.0f);
}

// A vector too short to have a direction gives zero instead of a division by almost nothing, so a
// zero-length edge adds nothing to a sum of normals.
Vec2 unit(Vec2 v) {
    float l = v.length();
    return l > 1e-7f ? v / l : Vec2{0, 0};
}

float dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float signedArea(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Rows of a surface: each row is one ring of vertices; consecutive rows are joined by quads,
// a row closing on itself when `closed` (its first vertex repeated at the end for the seam).
void joinRows(Mesh& m, uint32_t first, uint32_t second, int count) {
    // The count is of vertices, the repeated one included, so rows of 25 are joined by 24 quads.
    for (int j = 0; j + 1 < count; ++j)
        pushQuad(m, first + j, first + j + 1, second + j + 1, second + j);
}

// A smooth point along the Catmull-Rom curve through p0..p3 between p1 and p2.
Vec3 catmull(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // At t = 0 only p1 * 2 is left, and at t = 1 the terms add up to p2 * 2, so after the halving
    // the curve passes through both points.
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Ear clipping of a simple counter-clockwise polygon; indices into `poly`.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& poly) {
    // Holds the corners not yet cut off. Each ear removes one corner and adds one triangle, and
    // the closing fan adds two fewer than the corners left, so n points give n - 2 triangles. A
    // unit square gives 3-0-1, then 1-2-3.
    std::vector<uint32_t> left(poly.size()), out;
    for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<uint32_t>(i);
    auto cross2 = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // The border counts as inside, so a corner lying on the candidate's edge also stops it from
    // being cut.
    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
    };
    size_t guard = 0;
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                     ic = left[(i + 1) % left.size()];
            Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            // Straight and reflex corners cannot be ears. The sign tells them apart only when the
            // outline runs counter-clockwise.
            if (cross2(a, b, c) <= 1e-9f) continue;
            bool ear = true;
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && inside(poly[k], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // a self-touching outline: the rest is fanned
    }
    // After ordinary clipping three corners remain, and the fan is just the last triangle.
    for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

}  // namespace

Mesh lathe(const std::vector<Vec2>& profile, int segments, float creaseDegrees) {
    need(profile.size() >= 2 && profile.size() <= kMaxPoints, "a lathe profile needs 2 to 4096 points");
    need(segments >= 3 && segments <= 256, "a lathe needs 3 to 256 segments");
    // The profile's side normals (pointing away from the axis for a profile that climbs).
    const size_t n = profile.size();
    std::vector<Vec2> edge(n - 1);
    std::vector<float> length(n, 0);
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec2 d = profile[i + 1] - profile[i];
        edge[i] = unit({d.y, -d.x});
        length[i + 1] = length[i] + d.length();
    }
    const float total = std::max(length[n - 1], 1e-6f), crease = cosOf(creaseDegrees);
    struct Ring {
        Vec2 p, normal;
        float v;
    };
    // Each profile point gives one ring, or two where the profile bends sharply there.
    std::vector<Ring> rings;
    std::vector<std::pair<size_t, size_t>> spans;  // rings joined by each profile edge
    for (size_t i = 0; i < n; ++i) {
        // An end point has one edge only, which stands in for the missing one.
        Vec2 in = i > 0 ? edge[i - 1] : edge[0], out = i + 1 < n ? edge[i] : edge[n - 2];
        float v = length[i] / total;
        if (dot2(in, out) >= crease) {
            rings.push_back({profile[i], unit(in + out), v});
        } else {
            rings.push_back({profile[i], in, v});
            rings.push_back({profile[i], out, v});
        }
        // The edge ending here joins this point's first ring, while the next edge leaves from its
        // last. For (0,0), (1,0), (1,1) the normals (0,-1) and (1,0) split the middle point,
        // giving rings 0 to 3 and spans 0-1 and 2-3; rings 1 and 2 stay unjoined, which keeps the
        // edge sharp.
        if (i > 0) spans.back().second = rings.size() - (dot2(in, out) >= crease ? 1 : 2);
        if (i + 1 < n) spans.push_back({rings.size() - 1, 0});
    }
    Mesh m;
    std::vector<uint32_t> start(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        start[r] = static_cast<uint32_t>(m.positions.size());
        // One vertex more than there are segments: the last lands on the first but carries u = 1.
        // Without it the closing quad would squeeze the whole texture backwards into one segment.
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            Vec3 p{rings[r].p.x * c, rings[r].p.y, rings[r].p.x * s};
            Vec3 nrm{rings[r].normal.x * c, rings[r].normal.y, rings[r].normal.x * s};
            pushVertex(m, p, nrm.normalized(), {static_cast<float>(j) / segments, rings[r].v});
        }
    }
    for (auto [a, b] : spans) joinRows(m, start[a], start[b], segments + 1);
    m.changed();
    return m;
}

std::vector<Vec2> circleSection(float radius, int sides) {
    need(sides >= 3 && sides <= 256, "a round section needs 3 to 256 sides");
    std::vector<Vec2> out;
    // Runs counter-clockwise and does not repeat the first point, since sweep closes the section
    // itself.
    for (int k = 0; k < sides; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

Mesh sweep(const std::vector<Vec2>& section, const std::vector<Vec3>& path, int steps, bool caps) {
    need(section.size() >= 3 && section.size() <= kMaxPoints, "a sweep section needs 3 to 4096 points");
    need(path.size() >= 2 && path.size() <= kMaxPoints, "a sweep path needs 2 to 4096 points");
    need(steps >= 1 && steps <= 64, "a sweep needs 1 to 64 steps between points");
    // The curve's points, ends extended so that the spline passes through the first and last.
    std::vector<Vec3> pts;
    const size_t n = path.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The missing neighbour is the next point mirrored through the end: a path starting 0, 2
        // gets -2 before it.
        Vec3 p0 = i > 0 ? path[i - 1] : path[0] * 2.0f - path[1];
        Vec3 p3 = i + 2 < n ? path[i + 2] : path[n - 1] * 2.0f - path[n - 2];
        // t stops short of 1 because that point is the next stretch's t = 0, and a doubled point
        // would spoil the tangents. Three path points at 6 steps give 13 points, the last one
        // added after the loop.
        for (int s = 0; s < steps; ++s)
            pts.push_back(catmull(p0, path[i], path[i + 1], p3, static_cast<float>(s) / steps));
    }
    pts.push_back(path[n - 1]);
    // Frames carried along the curve without twisting (each turned by the tangent's change).
    std::vector<Vec3> tangent(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Uses the neighbours on both sides, or the point itself at an end where one is lacking.
        // If they coincide there is no direction to take, hence the fixed fallback.
        Vec3 d = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        tangent[i] = d.sqrLength() > 0 ? d.normalized() : Vec3::forward();
    }
    // Any axis across the first tangent will do, but a cross product with a nearly parallel vector
    // almost vanishes. A tangent within about 26 degrees of vertical (y of 0.9 or more) therefore
    // takes the other axis.
    Vec3 side = std::abs(tangent[0].y) < 0.9f ? cross(Vec3::up(), tangent[0]).normalized()
                                              : cross(Vec3::right(), tangent[0]).normalized();
    // The section's own outward normals, smoothed at every point of the closed outline.
    std::vector<Vec2> sec = section;
    if (signedArea(sec) < 0) std::reverse(sec.begin(), sec.end());
    const size_t k = sec.size();
    std::vector<Vec2> secNormal(k);
    std::vector<float> around(k + 1, 0);
    for (size_t j = 0; j < k; ++j) {
        Vec2 prev = sec[(j + k - 1) % k], next = sec[(j + 1) % k];
        Vec2 e1 = sec[j] - prev, e2 = next - sec[j];
        // Each edge normal is made unit length before the sum, so a long edge does not outweigh a
        // short one.
        secNormal[j] = unit(unit({e1.y, -e1.x}) + unit({e2.y, -e2.x}));
        around[j + 1] = around[j] + e2.length();
    }
    const float perimeter = std::max(around[k], 1e-6f);
    Mesh m;
    float along = 0;
    std::vector<uint32_t> rowStart;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) {
            along += distance(pts[i], pts[i - 1]);
            // Takes out the part of side that lies along the new tangent, which keeps the frame
            // square with the least turning. It builds on the previous point's side, so the points
            // must be visited in order.
            side = (side - tangent[i] * dot(side, tangent[i])).normalized();
        }
        Vec3 up = cross(tangent[i], side);
        rowStart.push_back(static_cast<uint32_t>(m.positions.size()));
        for (size_t j = 0; j <= k; ++j) {
            size_t q = j % k;
            Vec3 p = pts[i] + side * sec[q].x + up * sec[q].y;
            Vec3 nrm = (side * secNormal[q].x + up * secNormal[q].y).normalized();
            // Both coordinates are divided by the perimeter, so the texture keeps its proportions:
            // round a 0.5 m section, 2 m of path reach v = 4.
            pushVertex(m, p, nrm, {around[j] / perimeter, along / perimeter});
        }
        if (i > 0) joinRows(m, rowStart[i - 1], rowStart[i], static_cast<int>(k) + 1);
    }
    if (caps) {
        std::vector<uint32_t> tri = triangulate(sec);
        for (int end = 0; end < 2; ++end) {
            size_t i = end == 0 ? 0 : pts.size() - 1;
            Vec3 nrm = end == 0 ? -tangent[i] : tangent[i];
            Vec3 up = cross(tangent[i], side);
            uint32_t base = static_cast<uint32_t>(m.positions.size());
            for (size_t j = 0; j < k; ++j)
                pushVertex(m, pts[i] + side * sec[j].x + up * sec[j].y, nrm,
                     {0.5f + sec[j].x / perimeter, 0.5f + sec[j].y / perimeter});
            for (size_t t = 0; t < tri.size(); t += 3)
                m.indices.insert(m.indices.end(), {base + tri[t], base + tri[t + (end ? 1 : 2)],
                                                   base + tri[t + (end ? 2 : 1)]});
        }
    }
    m.changed();
    return m;
}

Mesh extrude(const std::vector<Vec2>& outline, float depth, float bevel, int bevelSteps,
             float creaseDegrees) {
    need(outline.size() >= 3 && outline.size() <= kMaxPoints, "an outline needs 3 to 4096 points");
    need(depth > 0, "an extrusion needs a depth");
    need(bevelSteps >= 1 && bevelSteps <= 16, "a bevel needs 1 to 16 steps");
    std::vector<Vec2> poly = outline;
    // The edge normals below point outward, and triangulate finds ears, only for a
    // counter-clockwise outline.
    if (signedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    const size_t n = poly.size();
    // At half the depth the front and back roundings meet in the middle; more would make them
    // cross.
    bevel = std::clamp(bevel, 0.0f, depth * 0.5f);
    // Each outline corner's outward miter (for insetting) and the edges' own normals.
    std::vector<Vec2> edgeNormal(n), miter(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = poly[(i + 1) % n] - poly[i];
        edgeNormal[i] = unit({e.y, -e.x});
    }
    float smallest = 1e9f;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = edgeNormal[(i + n - 1) % n], b = edgeNormal[i];
        Vec2 mid = unit(a + b);
        // c is the cosine of half the corner's turn, so stepping along mid / c shifts both edges
        // by the full inset. At a right angle c is 0.707 and the miter (1, 1). The floor of 0.25
        // stops a needle-sharp corner from moving more than 4 times the inset.
        float c = std::max(dot2(mid, b), 0.25f);
        miter[i] = mid / c;
        smallest = std::min(smallest, (poly[(i + 1) % n] - poly[i]).length());
    }
    // Between two convex right-angled corners an edge loses the bevel at both ends, so the
    // shortest still keeps a tenth of its length. A repeated outline point makes the shortest edge
    // 0 and switches the bevel off.
    bevel = std::min(bevel, smallest * 0.45f);
    // The ring's points: a sharp corner repeats its point with each edge's normal.
    struct Point {
        size_t corner;
        Vec2 normal;
        float around;
    };
    std::vector<Point> ring;
    const float crease = cosOf(creaseDegrees);
    float around = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = edgeNormal[(i + n - 1) % n], b = edgeNormal[i];
        if (dot2(a, b) >= crease)
            ring.push_back({i, unit(a + b), around});
        else {
            // The first entry ends the edge before the corner and the second begins the edge after
            // it. joinRows puts a quad of no width between them. A square at 50 degrees gives 8
            // entries, and the seam makes 9.
            ring.push_back({i, a, around});
            ring.push_back({i, b, around});
        }
        around += (poly[(i + 1) % n] - poly[i]).length();
    }
    // If corner 0 is sharp, its front entry carries the last edge's normal, which is the one the
    // closing edge needs.
    ring.push_back({0, ring.front().normal, around});  // the seam
    const float perimeter = std::max(around, 1e-6f);
    // Rows from the back cap's edge to the front's: rounded over the bevel, straight between.
    struct Row {
        float z, inset, nz, nside;
    };
    std::vector<Row> rows;
    const float half = depth * 0.5f;
    // Without a bevel each loop adds a single row at s = 0, leaving one straight wall between two
    // rows.
    const int steps = bevel > 0 ? bevelSteps : 0;
    for (int s = steps; s >= 0; --s) {
        // A quarter circle from facing the back to facing sideways. With depth 1, bevel 0.1 and 2
        // steps, z runs -0.5, -0.471, -0.4 while the inset runs 0.1, 0.029, 0.
        float a = 0.5f * kPi * static_cast<float>(s) / std::max(steps, 1);
        rows.push_back({-half + bevel - bevel * std::sin(a), bevel * (1 - std::cos(a)), -std::sin(a),
                        std::cos(a)});
    }
    for (int s = 0; s <= steps; ++s) {
        float a = 0.5f * kPi * static_cast<float>(s) / std::max(steps, 1);
        rows.push_back({half - bevel + bevel * std::sin(a), bevel * (1 - std::cos(a)), std::sin(a),
                        std::cos(a)});
    }
    Mesh m;
    auto at = [&](size_t corner, float inset) { return poly[corner] - miter[corner] * inset; };
    uint32_t prev = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        uint32_t start = static_cast<uint32_t>(m.positions.size());
        for (const Point& p : ring) {
            Vec2 q = at(p.corner, rows[r].inset);
            Vec3 nrm{p.normal.x * rows[r].nside, p.normal.y * rows[r].nside, rows[r].nz};
            pushVertex(m, {q.x, q.y, rows[r].z}, nrm.normalized(),
                 {p.around / perimeter, (rows[r].z + half) / perimeter});
        }
        if (r > 0) joinRows(m, prev, start, static_cast<int>(ring.size()));
        prev = start;
    }
    // The caps, flat, mapped over the outline's bounds.
    Vec2 lo = poly[0], hi = poly[0];
    for (Vec2 p : poly) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // One divisor for both directions keeps the picture's proportions: a 2 by 1 outline reaches u
    // = 1 but v = 0.5.
    const float span = std::max(std::max(hi.x - lo.x, hi.y - lo.y), 1e-6f);
    std::vector<Vec2> capPoly(n);
    // The same inset as the outermost rows, so the caps meet the rounded edge without a gap.
    for (size_t i = 0; i < n; ++i) capPoly[i] = at(i, bevel);
    std::vector<uint32_t> tri = triangulate(capPoly);
    for (int end = 0; end < 2; ++end) {
        float z = end ? half : -half;
        uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (Vec2 p : capPoly)
            pushVertex(m, {p.x, p.y, z}, {0, 0, end ? 1.0f : -1.0f},
                 {(p.x - lo.x) / span, (p.y - lo.y) / span});
        for (size_t t = 0; t < tri.size(); t += 3)
            m.indices.insert(m.indices.end(), {base + tri[t], base + tri[t + (end ? 2 : 1)],
                                               base + tri[t + (end ? 1 : 2)]});
    }
    m.changed();
    return m;
}

void smoothNormals(Mesh& m, float creaseDegrees) {
    if (m.normals.size() != m.positions.size()) m.computeNormals();
    const float crease = cosOf(creaseDegrees);
    // Vertices grouped by their place, to a tenth of a millimetre.
    struct Key {
        long x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        // A collision costs only time, since operator== decides which places are the same.
        size_t operator()(const Key& k) const {
            return static_cast<size_t>(k.x * 73856093L ^ k.y * 19349663L ^ k.z * 83492791L);
        }
    };
    std::unordered_map<Key, std::vector<uint32_t>, Hash> places;
    for (uint32_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i] * 10000.0f;
        places[{std::lround(p.x), std::lround(p.y), std::lround(p.z)}].push_back(i);
    }
    // The sums read the old normals and write to this copy; written in place, the result would
    // depend on the order of the vertices.
    std::vector<Vec3> out = m.normals;
    for (const auto& [key, group] : places) {
        if (group.size() < 2) continue;
        for (uint32_t i : group) {
            Vec3 sum{};
            // Each vertex gathers its own neighbours, so groups need not agree. Normals fanned out
            // at 0, 40 and 80 degrees with a crease of 50 become 20, 40 and 60.
            for (uint32_t j : group)
                if (dot(m.normals[i], m.normals[j]) >= crease) sum += m.normals[j];
            // Normals that cancel out leave no direction, and the vertex keeps the one it had.
            if (sum.sqrLength() > 0) out[i] = sum.normalized();
        }
    }
    m.normals = std::move(out);
    m.changed();
}

}  // namespace engine::shapes
