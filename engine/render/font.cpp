#include "engine/render/font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <map>
#include <mutex>

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

const char* const kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

namespace {
constexpr int kFirst = 32, kCount = 224;  // 32..255
constexpr int kAtlas = 512;

std::vector<unsigned char> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Next code point of a UTF-8 text; malformed bytes read as '?'.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}
}  // namespace

bool Font::bake(const std::vector<unsigned char>& ttf, float px) {
    stbtt_fontinfo info;
    if (ttf.empty() ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return false;
    std::vector<unsigned char> bitmap(kAtlas * kAtlas);
    std::vector<stbtt_packedchar> chars(kCount);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, bitmap.data(), kAtlas, kAtlas, 0, 1, nullptr)) return false;
    int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, px, kFirst, kCount, chars.data());
    stbtt_PackEnd(&pc);
    if (!ok) return false;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, px);
    ascent = asc * scale, descent = desc * scale, lineGap = gap * scale;
    pixelSize = px;
    glyphs_.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& c = chars[i];
        glyphs_[i] = {float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff,
                      c.yoff,      c.xoff2,     c.yoff2,     c.xadvance};
    }
    // The atlas rows go bottom-up like every texture: flip stb's top-down bitmap.
    atlas = std::make_shared<Texture>(kAtlas, kAtlas, Color(1, 1, 1, 0));
    auto& p = atlas->pixels();
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x)
            p[((kAtlas - 1 - y) * kAtlas + x) * 4 + 3] = bitmap[y * kAtlas + x];
    atlas->filtered = true;
    atlas->repeat = false;
    atlas->changed();
    boxes_ = false;
    return true;
}

void Font::makeBoxes(float px) {
    pixelSize = px;
    ascent = px * 0.8f, descent = -px * 0.2f, lineGap = 0;
    atlas = std::make_shared<Texture>(2, 2, Color::white());
    atlas->repeat = false;
    glyphs_.assign(kCount, Glyph{0, 0, 2, 2, px * 0.05f, -px * 0.7f, px * 0.5f, 0, px * 0.6f});
    glyphs_[0].xoff2 = glyphs_[0].xoff;  // space: nothing drawn
    boxes_ = true;
}

void Font::layout(const std::string& s, float size, std::vector<GlyphQuad>& out,
                  float* width) const {
    float k = size / pixelSize, pen = 0;
    float aw = atlas ? static_cast<float>(atlas->width()) : 1;
    float ah = atlas ? static_cast<float>(atlas->height()) : 1;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = nextCodePoint(s, i);
        if (cp == '\n') continue;
        if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
        if (glyphs_.empty()) break;
        const Glyph& g = glyphs_[cp - kFirst];
        if (g.xoff2 > g.xoff) {
            GlyphQuad q;
            // stb's offsets run y down from the baseline; ours y up.
            q.min = {pen + g.xoff * k, -g.yoff2 * k};
            q.max = {pen + g.xoff2 * k, -g.yoff * k};
            q.uvMin = {g.x0 / aw, 1 - g.y1 / ah};
            q.uvMax = {g.x1 / aw, 1 - g.y0 / ah};
            if (boxes_) q.uvMin = {0, 0}, q.uvMax = {1, 1};
            out.push_back(q);
        }
        pen += g.advance * k;
    }
    if (width) *width = pen;
}

std::shared_ptr<Font> loadFont(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Font>> cache;
    std::filesystem::path dir = Engine::exists() ? Engine::current().config().assetDir : "assets";
    std::string key = dir.string() + "|" + name;
    std::lock_guard<std::mutex> g(lock);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto f = std::make_shared<Font>();
    f->name = name;
    bool ok = false;
    for (const auto& p :
         {dir / "fonts" / (name + ".ttf"), std::filesystem::path(kSystemFontDir) / (name + ".ttf")})
        if (auto bytes = readFile(p); !bytes.empty() && f->bake(bytes, 32)) {
            ok = true;
            break;
        }
    if (!ok) {
        auto bytes = readFile(std::filesystem::path(kSystemFontDir) / "DejaVuSans.ttf");
        if (!bytes.empty() && f->bake(bytes, 32)) {
            log("font \"", name, "\" not found; using DejaVu Sans");
        } else {
            log("font \"", name, "\" not found and no system font; drawing text as plain boxes");
            f->makeBoxes(32);
        }
    }
    cache[key] = f;
    return f;
}

std::shared_ptr<Font> defaultFont() {
    return loadFont("DejaVuSans");
}

namespace {
[[maybe_unused]] const bool fontKind = registerAssetKind<Font>("font", loadFont);
}

}  // namespace engine
