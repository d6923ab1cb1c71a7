/*
 * Turns the UI's draw list into textured quads on the overlay, in list order, so later items lie
 * over earlier ones. drawItem() sends each item to image(), text() or both, and border() adds the
 * frame. Texts pass through breakLines() and cutToWidth() into a cached Layout whose glyphs start
 * at (0, 0), and glyphs() then moves them to their place once for each shadow, outline and face
 * pass. drawnBounds() runs the same drawing into a scratch overlay, so what it measures follows
 * any change made to the drawing.
 */
#include "engine/render/ui_canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/sprite.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

std::shared_ptr<Font> fontFor(const std::string& name) {
    return name.empty() ? defaultFont() : loadFont(name);
}

// The quad is taken by value because clipTo() trims it in place; it is dropped when clipTo()
// returns false.
void addClipped(Overlay& o, OverlayQuad q, const DrawItem& it) {
    if (it.clipped && !q.clipTo(it.clip.min, it.clip.max)) return;
    o.add(q);
}

// A round fill sweeping clockwise from the top, as wedges from the centre.
void radial(Overlay& o, const DrawItem& it, const Sprite* s) {
    Vec2 c = it.rect.centre(), h = it.rect.size() * 0.5f;
    Vec2 ua = s ? s->uvMin() : Vec2{0, 0}, ub = s ? s->uvMax() : Vec2{1, 1};
    // Finds where a ray from the centre meets the rectangle's edge. Sine for x and cosine for y
    // put 0 degrees at the top and turn clockwise. The nearer side wins: with half sizes 50 and 20
    // at 45 degrees, t is min(70.7, 28.3), which lands 20 right of and 20 above the centre. The
    // 1e9 stands in for a side the ray runs parallel to.
    auto edge = [&](float deg) {
        float a = deg * 3.14159265f / 180.0f;
        Vec2 d{std::sin(a), std::cos(a)};
        float t = std::min(std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e9f);
        return c + d * t;
    };
    auto uvOf = [&](Vec2 p) {
        Vec2 t{(p.x - it.rect.min.x) / std::max(1e-6f, it.rect.size().x),
               (p.y - it.rect.min.y) / std::max(1e-6f, it.rect.size().y)};
        return Vec2{ua.x + (ub.x - ua.x) * t.x, ua.y + (ub.y - ua.y) * t.y};
    };
    float sweep = std::clamp(it.fillAmount, 0.0f, 1.0f) * 360.0f;
    const float stepDeg = 10;
    // The last wedge is cut to the sweep: a fill of 0.35 is 126 degrees, drawn as twelve full
    // wedges and one of 6 degrees.
    for (float a = 0; a < sweep; a += stepDeg) {
        float b = std::min(sweep, a + stepDeg);
        OverlayQuad q;
        // Two corners share the centre, so the quad collapses into a triangle.
        q.p[0] = c, q.p[1] = c, q.p[2] = edge(a), q.p[3] = edge(b);
        for (int k = 0; k < 4; ++k) q.uv[k] = uvOf(q.p[k]);
        q.color = it.color;
        q.texture = s ? s->texture : nullptr;
        o.add(q);
    }
}

// A picture the scene holds by that name (made at run time), else the asset sprite.
std::shared_ptr<Sprite> spriteOf(const std::string& name, const ScenePictures* held) {
    // Without a sprite the callers draw a plain fill in the item's colour.
    if (name.empty()) return nullptr;
    if (held)
        if (std::shared_ptr<Texture> t = held->find(name)) {
            // The wrapper has no rectangle set, so it shows the whole held texture.
            auto s = std::make_shared<Sprite>();
            s->name = name;
            s->texture = std::move(t);
            return s;
        }
    return loadSprite(name);
}

void image(Overlay& o, const DrawItem& it, const ScenePictures* held) {
    std::shared_ptr<Sprite> s = spriteOf(it.sprite, held);
    if (it.fillMethod == FillMethod::Radial360) return radial(o, it, s.get());
    Vec2 a = it.rect.min, b = it.rect.max;
    Vec2 ua = s ? s->uvMin() : Vec2{0, 0}, ub = s ? s->uvMax() : Vec2{1, 1};
    float f = std::clamp(it.fillAmount, 0.0f, 1.0f);
    // The texture coordinates shrink by the same share as the rectangle, so the picture is cut off
    // and not squeezed. A bar from x 100 to 300 filled to 0.25 ends at 150 and shows the left
    // quarter of its sprite. A vertical fill rises from the bottom.
    if (it.fillMethod == FillMethod::Horizontal) {
        b.x = a.x + (b.x - a.x) * f;
        ub.x = ua.x + (ub.x - ua.x) * f;
    } else if (it.fillMethod == FillMethod::Vertical) {
        b.y = a.y + (b.y - a.y) * f;
        ub.y = ua.y + (ub.y - ua.y) * f;
    }
    if (b.x <= a.x || b.y <= a.y) return;
    addClipped(o, OverlayQuad::rect(a, b, ua, ub, it.color, s ? s->texture : nullptr), it);
}

// A text's lines as glyphs, each line's pen starting at (0, 0) on its baseline.
struct Layout {
    // lines[i] and widths[i] describe the same line, and glyphs() relies on the two having equal
    // length.
    std::vector<std::vector<GlyphQuad>> lines;
    std::vector<float> widths;
};

struct LayoutKey {
    // Fonts are told apart by address, not by name or content.
    const Font* font;
    std::string text;
    float size, width;  // width only counts for wrapped or cut texts
    bool wrap, ellipsis;
    bool operator==(const LayoutKey&) const = default;
};

// Covers the same members that equality compares, so equal keys land in the same bucket. The
// shifts make the result depend on the order of the parts.
struct LayoutKeyHash {
    size_t operator()(const LayoutKey& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        for (size_t part : {std::hash<const void*>{}(k.font), std::hash<float>{}(k.size),
                            std::hash<float>{}(k.width), size_t{k.wrap},
                            size_t{k.ellipsis}})
            h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

size_t g_layoutsMade = 0;

// Breaking lines and placing glyphs is the costly part of a text, and most labels stay the
// same for many frames: layouts are kept by everything they depend on and made again only
// when one of those changes. Texts that change every frame (clocks, speed) fill the store
// until it is emptied and starts over.
const Layout& layoutOf(const Font& font, const std::string& text, float size, float width,
                       bool wrap, bool ellipsis) {
    static constexpr size_t kMaxLayouts = 1024;
    static std::unordered_map<LayoutKey, Layout, LayoutKeyHash> cache;
    // A text that neither wraps nor is cut stores width 0, so resizing its rectangle still finds
    // the old layout.
    LayoutKey key{&font, text, size, wrap || ellipsis ? width : 0.0f, wrap, ellipsis};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Emptying the store ends the life of every layout returned before, so a caller must be done
    // with its reference before asking for another.
    if (cache.size() >= kMaxLayouts) cache.clear();
    ++g_layoutsMade;
    Layout l;
    for (std::string line : breakLines(font, text, size, width, wrap)) {
        // The cut applies to each line after wrapping, which also shortens a single word too wide
        // for the rectangle.
        if (ellipsis) line = cutToWidth(font, line, size, width);
        float w = 0;
        font.layout(line, size, l.lines.emplace_back(), &w);
        l.widths.push_back(w);
    }
    return cache.emplace(std::move(key), std::move(l)).first->second;
}

// The glyphs of a text once, `offset` pixels away, in one colour.
void glyphs(Overlay& o, const DrawItem& it, const Font& font, const Layout& lay, Color color,
            Vec2 offset) {
    float size = it.fontSize;
    ScreenRect r = it.rect;
    float lh = font.lineHeight(size) * it.lineSpacing;
    float asc = font.ascent * size / font.pixelSize;
    float desc = -font.descent * size / font.pixelSize;
    // The last line adds only its ascent and descent, not a full line step: three lines with step
    // 20, ascent 15 and descent 5 make 2 * 20 + 15 + 5 = 60. breakLines() returns at least one
    // line, so the subtraction cannot wrap below 0.
    float block = lh * static_cast<float>(lay.lines.size() - 1) + asc + desc;
    // The alignment values run row by row, three to a row: 5 gives row 1 and column 2, middle
    // right. A change to their order breaks this.
    int a = static_cast<int>(it.alignment);
    int row = a / 3, col = a % 3;  // 0 upper / left, 1 middle / centre, 2 lower / right
    float top = row == 0 ? r.max.y : row == 1 ? r.centre().y + block / 2 : r.min.y + block;
    float x = col == 0 ? r.min.x : col == 1 ? r.centre().x : r.max.x;
    top += offset.y, x += offset.x;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        // y grows upwards, so the first baseline lies one ascent below the top and each further
        // one a line step lower.
        float baseline = top - asc - lh * static_cast<float>(i);
        float start = x - (col == 1 ? lay.widths[i] / 2 : col == 2 ? lay.widths[i] : 0);
        // A glyph may come from another font than the text's own, and then has to be drawn from
        // that font's atlas.
        for (const GlyphQuad& g : lay.lines[i])
            addClipped(o,
                       OverlayQuad::rect({start + g.min.x, baseline + g.min.y},
                                         {start + g.max.x, baseline + g.max.y}, g.uvMin, g.uvMax,
                                         color, (g.source ? g.source : &font)->atlas),
                       it);
    }
}

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Declared ahead because plate() draws a frame too.
void border(Overlay& o, const DrawItem& it);

// The plate behind a text's glyphs (quads from `first` on), put in before them.
void plate(Overlay& o, const DrawItem& it, size_t first, Color color) {
    const auto& q = o.quads();
    // Nothing was added when the text has no visible glyphs or all were clipped away, and then
    // there is no plate either.
    if (first >= q.size()) return;
    // The box is measured from the quads as drawn, so it takes in the shadow and outline but
    // leaves out clipped parts.
    Vec2 mn = q[first].p[0], mx = q[first].p[0];
    for (size_t i = first; i < q.size(); ++i)
        for (const Vec2& p : q[i].p)
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)}, mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    // Copied before the overlay is truncated, since `q` refers to the overlay's own list.
    std::vector<OverlayQuad> glyphQuads(q.begin() + static_cast<std::ptrdiff_t>(first), q.end());
    Overlay back;
    DrawItem box = it;
    box.rect = {mn - it.padding, mx + it.padding};
    box.color = faded(it.plate, color.a);
    box.clipped = it.clipped;
    back.add(OverlayQuad::rect(box.rect.min, box.rect.max, {0, 0}, {1, 1}, box.color, nullptr));
    if (it.border > 0) border(back, box);
    // The glyphs come off the overlay and go back after the plate, because the order of quads
    // decides what covers what. They were clipped when first added, so they go back as they are.
    o.truncate(first);
    for (const OverlayQuad& b : back.quads()) addClipped(o, b, it);
    for (const OverlayQuad& g : glyphQuads) o.add(g);
}

void text(Overlay& o, const DrawItem& it, Color color) {
    if (it.text.empty() || it.fontSize <= 0) return;
    auto font = fontFor(it.font);
    const Layout& lay =
        layoutOf(*font, it.text, it.fontSize, it.rect.size().x, it.wrap, it.ellipsis);
    // Marks where this text's quads begin, so that plate() can tell them from those of earlier
    // items.
    const size_t first = o.quads().size();
    // The shadow and the outline fade with the text (a popup fading out takes them along).
    if (it.shadow.x != 0 || it.shadow.y != 0)
        glyphs(o, it, *font, lay, faded(it.shadowColor, color.a), {it.shadow.x, -it.shadow.y});
    if (it.outline > 0) {
        // The diagonal copies move by w * 0.7071 on each axis, which puts them as far out as the
        // straight ones: for w 2 that is 1.41 each way.
        const float w = it.outline, d = w * 0.7071f;
        const Vec2 around[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        Color oc = faded(it.outlineColor, color.a);
        for (Vec2 off : around) glyphs(o, it, *font, lay, oc, off);
    }
    glyphs(o, it, *font, lay, color, {0, 0});
    if (it.plate.a > 0) plate(o, it, first, color);
}

// A frame inside the rectangle's edge.
void border(Overlay& o, const DrawItem& it) {
    // Limited to half the shorter side so that opposite strips do not overlap: a border of 8 on a
    // 100 by 10 box becomes 5.
    float w = std::min({it.border, it.rect.size().x / 2, it.rect.size().y / 2});
    if (w <= 0 || it.borderColor.a <= 0) return;
    Vec2 a = it.rect.min, b = it.rect.max;
    // The frame keeps its full strength until the item's alpha falls under 0.25, then fades with
    // it: alpha 0.1 gives 0.4.
    Color c = faded(it.borderColor, std::min(1.0f, it.color.a * 4));
    // The bottom and top strips span the full width and the side strips fit between them, so a
    // see-through colour is not laid twice at the corners.
    for (auto [mn, mx] : {std::pair<Vec2, Vec2>{a, {b.x, a.y + w}},
                          {{a.x, b.y - w}, b},
                          {{a.x, a.y + w}, {a.x + w, b.y - w}},
                          {{b.x - w, a.y + w}, {b.x, b.y - w}}})
        addClipped(o, OverlayQuad::rect(mn, mx, {0, 0}, {1, 1}, c, nullptr), it);
}

void drawItem(Overlay& o, const DrawItem& it, const ScenePictures* held) {
    switch (it.kind) {
        case DrawItem::Kind::Image:
            image(o, it, held);
            if (it.border > 0) border(o, it);
            break;
        case DrawItem::Kind::Text:
            text(o, it, it.color);
            break;
        case DrawItem::Kind::DropdownItem: {
            DrawItem bg = it;
            // The row's background is a plain full rectangle in the item's colour, whatever sprite
            // or fill the item carries.
            bg.sprite.clear();
            bg.fillMethod = FillMethod::None;
            image(o, bg, held);
            DrawItem label = it;
            // Insets the label by 0.3 of the row's height, 12 pixels for a row of 40.
            label.rect.min.x += it.rect.size().y * 0.3f;
            text(o, label, Color::black());
            break;
        }
    }
}

}  // namespace

namespace {
// The caller passes `scratch` so that repeated measuring can reuse its memory; the glyphs
// themselves are not used.
float lineWidth(const Font& font, const std::string& t, float size, std::vector<GlyphQuad>& scratch) {
    float w = 0;
    scratch.clear();
    font.layout(t, size, scratch, &w);
    return w;
}
}  // namespace

// A text without a line break gives one line, even when empty, and "a\n" gives two, the second
// empty.
std::vector<std::string> breakLines(const Font& font, const std::string& s, float size, float width,
                                    bool wrap) {
    std::vector<std::string> out;
    std::vector<GlyphQuad> scratch;
    auto measure = [&](const std::string& t) { return lineWidth(font, t, size, scratch); };
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        std::string para =
            s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || width <= 0) {
            out.push_back(para);
        } else {
            std::string line;
            size_t p = 0;
            // Reaching para.size() is allowed so that an empty paragraph still gives a line and a
            // trailing space still counts as an empty last word.
            while (p <= para.size()) {
                size_t sp = para.find(' ', p);
                std::string word =
                    para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                std::string trial = line.empty() ? word : line + " " + word;
                // A word wider than the rectangle gets a line of its own, as an empty line is not
                // broken. With words 20 wide, spaces 5 and width 50, "aa bb cc" becomes "aa bb"
                // (45) and "cc", since all three need 70.
                if (!line.empty() && measure(trial) > width) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = trial;
                }
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

std::string cutToWidth(const Font& font, const std::string& line, float size, float width) {
    std::vector<GlyphQuad> scratch;
    auto measure = [&](const std::string& t) { return lineWidth(font, t, size, scratch); };
    if (width <= 0 || measure(line) <= width) return line;
    static const std::string kEllipsis = "\u2026";
    std::string cut = line;
    // Each round drops one character and any spaces before it, then measures with the ellipsis on.
    // If nothing fits, the ellipsis is returned alone, even when it is wider than `width`.
    while (!cut.empty()) {
        // Back one whole character (a UTF-8 lead byte and what follows it).
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.resize(end);
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        if (measure(cut + kEllipsis) <= width) break;
    }
    return cut + kEllipsis;
}

size_t uiTextLayoutsMade() {
    return g_layoutsMade;
}

void drawUiCanvas(Scene& scene, Overlay& o) {
    UiSystem* ui = scene.findSystem<UiSystem>();
    if (!ui) return;
    const ScenePictures* held = scene.findSystem<ScenePictures>();
    for (const DrawItem& it : ui->drawList()) drawItem(o, it, held);
}

// Scene pictures are not needed here, as a sprite changes only texture and coordinates, not where
// the corners lie.
std::optional<ScreenRect> drawnBounds(const DrawItem& it) {
    Overlay scratch;
    drawItem(scratch, it, nullptr);
    if (scratch.quads().empty()) return std::nullopt;
    // Starts from a real corner, since starting from (0, 0) would stretch the bounds to the
    // screen's origin.
    ScreenRect r{scratch.quads()[0].p[0], scratch.quads()[0].p[0]};
    for (const OverlayQuad& q : scratch.quads())
        for (const Vec2& p : q.p) {
            r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
            r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
        }
    return r;
}

}  // namespace engine
