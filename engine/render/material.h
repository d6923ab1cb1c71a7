#pragma once
// Materials: colour, texture, emission. Renderers that name the same material share one
// object, and the renderer batches them together; a renderer's own copy (MeshRenderer::material)
// changes that renderer alone.
#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
  public:
    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // null: plain colour
    Color emission = Color::black();   // added light, alpha ignored
    Vec2 tiling{1, 1};
    // The surface under the light: 0 dielectric to 1 bare metal, 0 mirror-smooth to 1 matte,
    // and a clear lacquer over the base (painted bodywork) from 0 none to 1 full.
    float metallic = 0;
    float roughness = 0.6f;
    float clearcoat = 0;
    bool unlit = false;        // ignores lights and shadows (skid marks, signs)
    bool transparent = false;  // blended, drawn after the solid objects
    bool instance = false;     // a renderer's own copy

    std::shared_ptr<Material> clone() const;
};

// The "material" resource kind: assets/materials/<name>.json
//   {"color": [r, g, b, a], "texture": "name", "emission": [r, g, b], "tiling": [x, y],
//    "metallic": 0, "roughness": 0.6, "clearcoat": 0, "unlit": false, "transparent": false}
// Colours take 0..1 floats or "#rrggbb". A missing file logs once and gives a plain white one.
std::shared_ptr<Material> loadMaterial(const std::string& name);
std::shared_ptr<Material> defaultMaterial();

}  // namespace engine
