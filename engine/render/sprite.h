#pragma once
// A picture, or a rectangle of one, drawn flat: on 3D objects through SpriteRenderer and on the
// screen by the UI. Its size in the world is its pixel size / pixelsPerUnit.
#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vec2 rectMin{0, 0}, rectSize{0, 0};  // pixels in the texture; size 0: the whole texture
    Vec2 pivot{0.5f, 0.5f};              // 0..1 within the rectangle
    float pixelsPerUnit = 100;

    Vec2 pixelSize() const;
    Vec2 worldSize() const { return pixelSize() / pixelsPerUnit; }
    // Texture coordinates of the rectangle's corners.
    Vec2 uvMin() const;
    Vec2 uvMax() const;
};

// The "sprite" resource kind: a whole texture of the same name (assets/textures/<name>.png).
std::shared_ptr<Sprite> loadSprite(const std::string& name);

}  // namespace engine
