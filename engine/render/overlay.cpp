#include "engine/render/overlay.h"

namespace engine {

void Overlay::fill(Vec2 a, Vec2 b, Color c) {
    quads_.push_back({a, b, {0, 0}, {1, 1}, c, nullptr});
}

void Overlay::image(Vec2 a, Vec2 b, const std::shared_ptr<Texture>& t, Color tint) {
    quads_.push_back({a, b, {0, 0}, {1, 1}, tint, t});
}

void Overlay::image(Vec2 a, Vec2 b, const Sprite& s, Color tint) {
    quads_.push_back({a, b, s.uvMin(), s.uvMax(), tint, s.texture});
}

float Overlay::text(const Font& font, const std::string& s, Vec2 pos, float size, Color c,
                    TextAlign align) {
    std::vector<GlyphQuad> glyphs;
    float width = 0;
    font.layout(s, size, glyphs, &width);
    float x = pos.x - (align == TextAlign::Center  ? width / 2
                       : align == TextAlign::Right ? width
                                                   : 0);
    for (const GlyphQuad& g : glyphs)
        quads_.push_back({{x + g.min.x, pos.y + g.min.y},
                          {x + g.max.x, pos.y + g.max.y},
                          g.uvMin,
                          g.uvMax,
                          c,
                          font.atlas});
    return width;
}

}  // namespace engine
