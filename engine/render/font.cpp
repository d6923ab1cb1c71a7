/*
 * Turns TrueType data into an atlas texture and UTF-8 text into quads that sample it. loadFont
 * finds a file, lets bake fill the atlas, and caches the result by asset folder and name. layout
 * then walks a text, asks glyph for each character and scales the baked measures to the wanted
 * size. A glyph added later goes through the packing state that bake leaves in the Baker, after
 * which the atlas is filled again. The caches change inside const calls, so glyph and upload count
 * on their caller holding the font's lock.
 */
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
const char* const kIconFontName = "MaterialIcons-Regular";

const std::vector<std::string>& systemFontDirs() {
    static const std::vector<std::string> dirs = {
        kSystemFontDir, "/usr/share/fonts/truetype/material-design-icons-iconfont"};
    return dirs;
}

namespace {
constexpr int kFirst = 32, kCount = 224;  // 32..255
// Room for Latin-1 at the baked size and the icons and other characters texts ask for later.
constexpr int kAtlas = 1024;
// Faces are baked at this size: large enough that titles and icons stay sharp when scaled.
constexpr float kBakeSize = 48;

// The private use ranges of Unicode: one in the basic plane and one spanning the last two planes.
// layout tries the icon font only for these.
bool privateUse(uint32_t cp) {
    return (cp >= 0xE000 && cp <= 0xF8FF) || (cp >= 0xF0000 && cp <= 0x10FFFD);
}

// A file that cannot be opened gives the same empty result as an empty file, so loadFont treats
// both as a missing face.
std::vector<unsigned char> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Next code point of a UTF-8 text; malformed bytes read as '?'.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    // The caller makes sure that i is inside the text. i always moves by at least one byte, so
    // layout's loop ends even on malformed text.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    // The mask drops the length bits of the lead byte. For ä, bytes C3 A4, extra is 1, C3 & 1F
    // gives 3, and 3 * 64 + 0x24 makes 228.
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // A byte that does not continue the sequence is left unread, so it starts the next
        // character instead of being lost with the broken one.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}
}  // namespace

// The face's data and the packing state, kept so that characters can be added to the atlas
// after the first bake.
struct Font::Baker {
    // info and pack keep raw pointers into ttf and bitmap, so neither vector may be resized while
    // the Baker lives.
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    stbtt_pack_context pack{};
    std::vector<unsigned char> bitmap = std::vector<unsigned char>(kAtlas * kAtlas);
    bool packing = false;
    ~Baker() {
        if (packing) stbtt_PackEnd(&pack);
    }
};

// Defined here and not in the header because destroying baker_ needs the complete Baker type.
Font::Font() = default;
Font::~Font() = default;

// Everything that can fail works on a local Baker first, so a false return leaves the font as it
// was.
bool Font::bake(const std::vector<unsigned char>& ttf, float px) {
    std::lock_guard<std::recursive_mutex> g(lock_);
    auto b = std::make_unique<Baker>();
    b->ttf = ttf;
    if (b->ttf.empty() ||
        !stbtt_InitFont(&b->info, b->ttf.data(), stbtt_GetFontOffsetForIndex(b->ttf.data(), 0)))
        return false;
    if (!stbtt_PackBegin(&b->pack, b->bitmap.data(), kAtlas, kAtlas, 0, 1, nullptr))
        return false;
    // Set only after stbtt_PackBegin succeeded, so the destructor ends the packing on a later
    // failure too, and never one that did not begin.
    b->packing = true;
    stbtt_PackSetOversampling(&b->pack, 1, 1);
    std::vector<stbtt_packedchar> chars(kCount);
    if (!stbtt_PackFontRange(&b->pack, b->ttf.data(), 0, px, kFirst, kCount, chars.data()))
        return false;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&b->info, &asc, &desc, &gap);
    float scale = stbtt_ScaleForPixelHeight(&b->info, px);
    ascent = asc * scale, descent = desc * scale, lineGap = gap * scale;
    pixelSize = px;
    latin_.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& c = chars[i];
        latin_[i] = {float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff,
                     c.yoff,      c.xoff2,     c.yoff2,     c.xadvance};
    }
    more_.clear();
    lacking_.clear();
    baker_ = std::move(b);
    atlas = std::make_shared<Texture>(kAtlas, kAtlas, Color(1, 1, 1, 0));
    atlas->filtered = true;
    atlas->repeat = false;
    upload();
    boxes_ = false;
    return true;
}

// Copies the whole bitmap, also for a single new glyph. Only alpha is written; the colour stays
// the white the atlas was made with. Bitmap row 0 lands in atlas row 1023.
void Font::upload() const {
    // The atlas rows go bottom-up like every texture: flip stb's top-down bitmap.
    auto& p = atlas->pixels();
    const auto& bm = baker_->bitmap;
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x)
            p[((kAtlas - 1 - y) * kAtlas + x) * 4 + 3] = bm[y * kAtlas + x];
    atlas->changed();
}

void Font::makeBoxes(float px) {
    std::lock_guard<std::recursive_mutex> g(lock_);
    pixelSize = px;
    ascent = px * 0.8f, descent = -px * 0.2f, lineGap = 0;
    atlas = std::make_shared<Texture>(2, 2, Color::white());
    atlas->repeat = false;
    // At 48 pixels a box runs from 2.4 to 24 across and from the baseline up to 33.6, and the pen
    // moves 28.8.
    latin_.assign(kCount, Glyph{0, 0, 2, 2, px * 0.05f, -px * 0.7f, px * 0.5f, 0, px * 0.6f});
    latin_[0].xoff2 = latin_[0].xoff;  // space: nothing drawn
    more_.clear();
    lacking_.clear();
    baker_.reset();
    boxes_ = true;
}

// Returned pointers survive the adding of other characters, since unordered_map does not move its
// elements, but not a new bake or makeBoxes.
const Font::Glyph* Font::glyph(uint32_t cp) const {
    if (cp >= kFirst && cp < kFirst + kCount)
        return latin_.empty() ? nullptr : &latin_[cp - kFirst];
    // A box font has no Baker to add characters with, so everything outside 32..255 shares the box
    // of '?'.
    if (boxes_) return latin_.empty() ? nullptr : &latin_['?' - kFirst];
    if (auto it = more_.find(cp); it != more_.end()) return &it->second;
    if (!baker_ || lacking_.count(cp)) return nullptr;
    stbtt_packedchar c{};
    if (stbtt_FindGlyphIndex(&baker_->info, static_cast<int>(cp)) == 0 ||
        !stbtt_PackFontRange(&baker_->pack, baker_->ttf.data(), 0, pixelSize,
                             static_cast<int>(cp), 1, &c)) {
        // Not in the face, or the atlas is full: asked once, then remembered.
        lacking_[cp] = true;
        return nullptr;
    }
    upload();
    return &(more_[cp] = Glyph{float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff,
                               c.yoff,      c.xoff2,     c.yoff2,     c.xadvance});
}

bool Font::has(uint32_t cp) const {
    std::lock_guard<std::recursive_mutex> g(lock_);
    // glyph() would hand out the '?' box for any character here, so the range is checked instead.
    if (boxes_) return cp >= kFirst && cp < kFirst + kCount;
    return glyph(cp) != nullptr;
}

void Font::layout(const std::string& s, float size, std::vector<GlyphQuad>& out,
                  float* width) const {
    std::lock_guard<std::recursive_mutex> g(lock_);
    float pen = 0;
    std::shared_ptr<Font> icons;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = nextCodePoint(s, i);
        // Line breaks draw nothing and do not move the pen: a text is laid out as one line.
        if (cp == '\n') continue;
        const Font* from = this;
        const Glyph* gl = glyph(cp);
        if (!gl && privateUse(cp) && name != kIconFontName) {
            if (!icons) icons = iconFont();
            if (icons.get() != this && !icons->isFallback()) {
                std::lock_guard<std::recursive_mutex> gi(icons->lock_);
                if ((gl = icons->glyph(cp))) from = icons.get();
            }
        }
        if (!gl) gl = glyph('?');
        // Even '?' is missing only when nothing was baked. The loop stops, and width still gets
        // the pen reached so far.
        if (!gl) break;
        const Font& f = *from;
        // Measures are in baked pixels: a face baked at 48 and drawn at 24 gets k = 0.5. The icon
        // font may have another pixelSize, so k follows the font the glyph came from.
        float k = size / f.pixelSize;
        float aw = f.atlas ? static_cast<float>(f.atlas->width()) : 1;
        float ah = f.atlas ? static_cast<float>(f.atlas->height()) : 1;
        if (gl->xoff2 > gl->xoff) {
            GlyphQuad q;
            // stb's offsets run y down from the baseline; ours y up.
            q.min = {pen + gl->xoff * k, -gl->yoff2 * k};
            q.max = {pen + gl->xoff2 * k, -gl->yoff * k};
            // The bitmap counts rows from the top and the atlas from the bottom, so y1, the
            // glyph's lower edge, gives the smaller v: row 256 of 1024 becomes 0.75.
            q.uvMin = {gl->x0 / aw, 1 - gl->y1 / ah};
            q.uvMax = {gl->x1 / aw, 1 - gl->y0 / ah};
            if (f.boxes_) q.uvMin = {0, 0}, q.uvMax = {1, 1};
            q.source = from == this ? nullptr : from;
            out.push_back(q);
        }
        pen += gl->advance * k;
    }
    if (width) *width = pen;
}

std::shared_ptr<Font> loadFont(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Font>> cache;
    std::filesystem::path dir = Engine::exists() ? Engine::current().config().assetDir : "assets";
    std::string key = dir.string() + "|" + name;
    // Held through reading and baking, so two threads asking for the same face do not bake it
    // twice.
    std::lock_guard<std::mutex> g(lock);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto f = std::make_shared<Font>();
    f->name = name;
    bool ok = false;
    std::vector<std::filesystem::path> places = {dir / "fonts" / (name + ".ttf")};
    for (const std::string& d : systemFontDirs()) places.push_back(std::filesystem::path(d) / (name + ".ttf"));
    for (const auto& p : places)
        if (auto bytes = readFile(p); !bytes.empty() && f->bake(bytes, kBakeSize)) {
            ok = true;
            break;
        }
    if (!ok) {
        auto bytes = readFile(std::filesystem::path(kSystemFontDir) / "DejaVuSans.ttf");
        if (!bytes.empty() && f->bake(bytes, kBakeSize)) {
            log("font \"", name, "\" not found; using DejaVu Sans");
        } else {
            log("font \"", name, "\" not found and no system font; drawing text as plain boxes");
            f->makeBoxes(kBakeSize);
        }
    }
    // Fallbacks are cached under the asked name as well, so a missing file is searched for and
    // logged once per asset folder.
    cache[key] = f;
    return f;
}

std::shared_ptr<Font> defaultFont() {
    return loadFont("DejaVuSans");
}

std::shared_ptr<Font> iconFont() {
    return loadFont(kIconFontName);
}

namespace {
// Registration is a side effect of initialising this constant; its value is not read here.
[[maybe_unused]] const bool fontKind = registerAssetKind<Font>("font", loadFont);
}

}  // namespace engine
