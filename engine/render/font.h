#pragma once
// Fonts for the screen and for labels: a TrueType file baked into an atlas at one pixel size.
// Latin-1 (so the game's ä and ö are there) is baked at once; any other character is baked into
// the same atlas the first time a text uses it. A character the face lacks in the private use
// area (where icon fonts keep their pictures) comes from the icon font, so one label can hold
// an icon and words. Missing files fall back to the system's DejaVu Sans, and without that to
// plain boxes, with one log line.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

class Font;

struct GlyphQuad {
    Vec2 min, max;      // pixels, y up, relative to the pen start on the baseline
    Vec2 uvMin, uvMax;  // in the atlas of `source`
    const Font* source = nullptr;  // the font whose atlas holds the glyph (null: the laid font)
};

class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    std::string name;
    float pixelSize = 32;  // the atlas size; drawing scales from it
    float ascent = 0, descent = 0, lineGap = 0;
    std::shared_ptr<Texture> atlas;  // white with coverage in alpha
    bool isFallback() const { return boxes_; }

    // Glyph quads of a UTF-8 text at `size` pixels, pen starting at (0, 0) on the baseline;
    // advances the pen. Characters neither this face nor the icon font has draw as '?'.
    void layout(const std::string& utf8, float size, std::vector<GlyphQuad>& out,
                float* width = nullptr) const;
    float lineHeight(float size) const { return (ascent - descent + lineGap) * size / pixelSize; }
    // Whether the face itself draws a character (without the icon font).
    bool has(uint32_t codePoint) const;

    // Bakes a font from TrueType data; false when the data is not a font.
    bool bake(const std::vector<unsigned char>& ttf, float pixelSize);
    // A font of plain boxes (no file needed).
    void makeBoxes(float pixelSize);

  private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, xoff2, yoff2, advance;
    };
    struct Baker;
    // The glyph of a character, baked now if it is new; null when the face lacks it.
    const Glyph* glyph(uint32_t codePoint) const;
    void upload() const;

    std::vector<Glyph> latin_;                              // code points 32..255
    mutable std::unordered_map<uint32_t, Glyph> more_;      // baked when first used
    mutable std::unordered_map<uint32_t, bool> lacking_;    // looked up and not in the face
    mutable std::unique_ptr<Baker> baker_;
    mutable std::recursive_mutex lock_;
    bool boxes_ = false;
};

// The "font" resource kind: assets/fonts/<name>.ttf, then the system font folders.
std::shared_ptr<Font> loadFont(const std::string& name);
// The game's default face (DejaVu Sans from the system).
std::shared_ptr<Font> defaultFont();
// The face icons come from (Material Design icons from the system).
std::shared_ptr<Font> iconFont();
extern const char* const kIconFontName;
extern const char* const kSystemFontDir;
// Every system folder a face is looked for in, in order.
const std::vector<std::string>& systemFontDirs();

}  // namespace engine
