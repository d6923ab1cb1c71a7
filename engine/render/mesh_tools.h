#pragma once
// The modelling tools the generated models are built with: a profile turned on a lathe, a
// cross-section swept along a smooth path, an outline extruded with rounded edges, and the
// smoothing of normals across seams. Every tool fills normals and texture coordinates; sizes
// are in metres. Bad input (too few points, absurd counts) throws std::invalid_argument.
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::shapes {

// Turns `profile`, points of (radius, height), round the y axis in `segments` steps. Where the
// profile bends by more than `creaseDegrees` the edge stays sharp; elsewhere it is smooth.
// u runs round the axis, v along the profile.
Mesh lathe(const std::vector<Vec2>& profile, int segments = 24, float creaseDegrees = 40);

// Sweeps the closed cross-section `section` (x, y around the path) along a smooth curve through
// `path` (a Catmull-Rom spline), `steps` pieces between two points; `caps` closes both ends.
// u runs round the section, v along the path in metres of section perimeter.
Mesh sweep(const std::vector<Vec2>& section, const std::vector<Vec3>& path, int steps = 6,
           bool caps = true);
// A round cross-section for sweep().
std::vector<Vec2> circleSection(float radius, int sides = 10);

// Extrudes the simple polygon `outline` (x, y; either winding) along z, centred on z = 0, its
// front and back edges rounded by `bevel` metres over `bevelSteps` steps. Corners of the outline
// sharper than `creaseDegrees` stay sharp. The caps are mapped flat, the sides round the outline.
Mesh extrude(const std::vector<Vec2>& outline, float depth, float bevel = 0, int bevelSteps = 2,
             float creaseDegrees = 50);

// Averages the normals of vertices at the same place whose normals differ by less than
// `creaseDegrees`: seams of a lathe, the joints of parts put together.
void smoothNormals(Mesh& m, float creaseDegrees = 50);

// The building steps every shape shares: one vertex (its index returned), and the two
// triangles of the quad a-b-c-d.
uint32_t pushVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv);
void pushQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d);

}  // namespace engine::shapes
