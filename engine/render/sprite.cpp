/*
 * Turns a sprite's pixel rectangle into texture coordinates, taking the whole texture when no
 * rectangle is set, and shares one sprite per loaded texture.
 */
#include "engine/render/sprite.h"

#include <map>
#include <mutex>

#include "engine/assets/asset.h"

namespace engine {

Vec2 Sprite::pixelSize() const {
    if (rectSize.x > 0 && rectSize.y > 0) return rectSize;
    if (!texture) return {0, 0};
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

// A 64 pixel wide rectangle at x 32 in a 128 pixel wide texture gives u 0.25 here and 0.75 in
// uvMax().
Vec2 Sprite::uvMin() const {
    if (!texture || texture->width() == 0 || rectSize.x <= 0) return {0, 0};
    return {rectMin.x / texture->width(), rectMin.y / texture->height()};
}

Vec2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0 || rectSize.x <= 0) return {1, 1};
    return {(rectMin.x + rectSize.x) / texture->width(),
            (rectMin.y + rectSize.y) / texture->height()};
}

std::shared_ptr<Sprite> loadSprite(const std::string& name) {
    static std::mutex lock;
    // Callers asking for the same texture get the same Sprite, so a change made through one
    // pointer shows for them all.
    static std::map<std::shared_ptr<Texture>, std::shared_ptr<Sprite>> cache;
    auto tex = loadTexture(name);
    std::lock_guard<std::mutex> g(lock);
    auto& s = cache[tex];
    if (!s) {
        s = std::make_shared<Sprite>();
        s->name = name;
        s->texture = tex;
    }
    return s;
}

namespace {
[[maybe_unused]] const bool spriteKind = registerAssetKind<Sprite>("sprite", loadSprite);
}

}  // namespace engine
