#pragma once
// Meshes made in code: the primitives and the pieces of a generated track (road tiles, ramps,
// terrain strips). Sizes in metres; every shape sits centred on its origin unless told.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::shapes {

Mesh box(Vec3 size = {1, 1, 1});
Mesh sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
// Along y.
Mesh cylinder(float radius = 0.5f, float height = 2, int slices = 24);
Mesh capsule(float radius = 0.5f, float height = 2, int slices = 24, int stacks = 8);
// Flat on y = 0, facing up.
Mesh plane(float width = 10, float depth = 10, int cells = 1);
// Facing -z (toward a camera looking down +z), in the xy plane.
Mesh quad(float width = 1, float height = 1);
// A ring about the x axis (a wheel rolling forward along z).
Mesh torus(float radius = 0.5f, float tube = 0.15f, int rings = 24, int sides = 12);

// A straight piece of road along +z from z = 0 to `length`, its surface at y = 0, with kerbs
// of `kerb` width and height on both sides; sub-mesh 0 is the asphalt, 1 the kerbs.
Mesh roadTile(float length = 10, float width = 6, float kerb = 0.3f, float kerbHeight = 0.15f);
// A wedge along +z rising from 0 to `height` over `length`.
Mesh ramp(float width = 3, float length = 5, float height = 1.2f);
// A strip along +z: rows of heights across x, `cell` metres apart.
Mesh terrainStrip(const std::vector<std::vector<float>>& heights, float cell = 2);

}  // namespace engine::shapes

namespace engine {
// The named primitives ("box", "cube", "sphere", "cylinder", "capsule", "plane", "quad",
// "wheel", "torus"); nullptr for other names.
std::shared_ptr<Mesh> primitiveMesh(const std::string& name);
// {"generate": "road"|"ramp"|"terrain"|"parts"|<primitive>, sizes...}; throws on a bad
// description. "into": 12 numbers (a 3x3 matrix by rows, then an offset) takes a model made in an
// ancestor's space into the space of the object that draws it.
std::shared_ptr<Mesh> generateMesh(const nlohmann::json& j, const std::string& name);
}  // namespace engine
