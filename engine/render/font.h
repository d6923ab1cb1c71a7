#pragma once
// Fonts for the screen and for labels: a TrueType file baked into an atlas at one pixel size
// (Latin-1, so the game's ä and ö are there). Missing files fall back to the system's DejaVu
// Sans, and without that to plain boxes, with one log line.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

struct GlyphQuad {
    Vec2 min, max;      // pixels, y up, relative to the pen start on the baseline
    Vec2 uvMin, uvMax;  // in the atlas
};

class Font {
  public:
    std::string name;
    float pixelSize = 32;  // the atlas size; drawing scales from it
    float ascent = 0, descent = 0, lineGap = 0;
    std::shared_ptr<Texture> atlas;  // white with coverage in alpha
    bool isFallback() const { return boxes_; }

    // Glyph quads of a UTF-8 text at `size` pixels, pen starting at (0, 0) on the baseline;
    // advances the pen. Unknown characters draw as '?'.
    void layout(const std::string& utf8, float size, std::vector<GlyphQuad>& out,
                float* width = nullptr) const;
    float lineHeight(float size) const { return (ascent - descent + lineGap) * size / pixelSize; }

    // Bakes a font from TrueType data; false when the data is not a font.
    bool bake(const std::vector<unsigned char>& ttf, float pixelSize);
    // A font of plain boxes (no file needed).
    void makeBoxes(float pixelSize);

  private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, xoff2, yoff2, advance;
    };
    std::vector<Glyph> glyphs_;  // code points 32..255
    bool boxes_ = false;
};

// The "font" resource kind: assets/fonts/<name>.ttf, then the system font folders.
std::shared_ptr<Font> loadFont(const std::string& name);
// The game's default face (DejaVu Sans from the system).
std::shared_ptr<Font> defaultFont();
extern const char* const kSystemFontDir;

}  // namespace engine
