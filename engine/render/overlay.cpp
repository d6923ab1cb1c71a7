/*
 * Turns fills, pictures and lines of text into textured quads, appended to one list in call order,
 * so later calls lie over earlier ones. Everything goes through OverlayQuad::rect, whose corner
 * order clipTo relies on when it cuts a quad.
 */
#include "engine/render/overlay.h"

#include <algorithm>

namespace engine {

OverlayQuad OverlayQuad::rect(Vec2 a, Vec2 b, Vec2 ua, Vec2 ub, Color c,
                              std::shared_ptr<Texture> t) {
    OverlayQuad q;
    q.p[0] = a, q.p[1] = {b.x, a.y}, q.p[2] = b, q.p[3] = {a.x, b.y};
    q.uv[0] = ua, q.uv[1] = {ub.x, ua.y}, q.uv[2] = ub, q.uv[3] = {ua.x, ub.y};
    q.color = c;
    q.texture = std::move(t);
    return q;
}

// Reads only corners 0 and 2 as minimum and maximum. When nothing is left it returns before
// changing the quad.
bool OverlayQuad::clipTo(Vec2 cmin, Vec2 cmax) {
    Vec2 a = p[0], b = p[2];
    Vec2 na{std::max(a.x, cmin.x), std::max(a.y, cmin.y)};
    Vec2 nb{std::min(b.x, cmax.x), std::min(b.y, cmax.y)};
    if (na.x >= nb.x || na.y >= nb.y) return false;
    // Texture coordinates move in step with the cut: a quad from x = 0 to 10 with u from 0 to 1,
    // cut at x = 5, starts at u = 0.5.
    auto lerpUv = [&](Vec2 pt) {
        float tx = b.x > a.x ? (pt.x - a.x) / (b.x - a.x) : 0;
        float ty = b.y > a.y ? (pt.y - a.y) / (b.y - a.y) : 0;
        return Vec2{uv[0].x + (uv[2].x - uv[0].x) * tx, uv[0].y + (uv[2].y - uv[0].y) * ty};
    };
    *this = rect(na, nb, lerpUv(na), lerpUv(nb), color, texture);
    return true;
}

void Overlay::fill(Vec2 a, Vec2 b, Color c) {
    quads_.push_back(OverlayQuad::rect(a, b, {0, 0}, {1, 1}, c, nullptr));
}

void Overlay::image(Vec2 a, Vec2 b, const std::shared_ptr<Texture>& t, Color tint) {
    quads_.push_back(OverlayQuad::rect(a, b, {0, 0}, {1, 1}, tint, t));
}

void Overlay::image(Vec2 a, Vec2 b, const Sprite& s, Color tint) {
    quads_.push_back(OverlayQuad::rect(a, b, s.uvMin(), s.uvMax(), tint, s.texture));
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
        quads_.push_back(OverlayQuad::rect({x + g.min.x, pos.y + g.min.y},
                                           {x + g.max.x, pos.y + g.max.y}, g.uvMin, g.uvMax, c,
                                           (g.source ? g.source : &font)->atlas));
    return width;
}

}  // namespace engine
