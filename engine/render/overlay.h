#pragma once
// The screen overlay drawn over every camera: fills, pictures and texts in screen pixels,
// origin at the bottom-left, y up, in the order given. The UI canvas fills it each frame
// through a source registered on the renderer (Renderer::addOverlaySource).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

// Four corners, counter-clockwise from the bottom-left for a rectangle (a triangle repeats
// one corner: radial fills use them).
struct OverlayQuad {
    Vec2 p[4];  // pixels
    Vec2 uv[4];
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // null: a plain fill

    static OverlayQuad rect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c,
                            std::shared_ptr<Texture> t);
    // Cut to a clip rectangle (rectangles only; texture coordinates follow). False: nothing left.
    bool clipTo(Vec2 min, Vec2 max);
};

enum class TextAlign { Left, Center, Right };

class Overlay {
  public:
    void fill(Vec2 min, Vec2 max, Color c);
    void image(Vec2 min, Vec2 max, const std::shared_ptr<Texture>& t, Color tint = Color::white());
    void image(Vec2 min, Vec2 max, const Sprite& s, Color tint = Color::white());
    // A line of text with its baseline at `pos` (aligned about pos.x). Returns its width.
    float text(const Font& font, const std::string& utf8, Vec2 pos, float size, Color c,
               TextAlign align = TextAlign::Left);

    void add(const OverlayQuad& q) { quads_.push_back(q); }
    const std::vector<OverlayQuad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }
    void truncate(size_t n) { quads_.resize(std::min(n, quads_.size())); }

  private:
    std::vector<OverlayQuad> quads_;
};

}  // namespace engine
