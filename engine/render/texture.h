#pragma once
// Pictures in RGBA8, rows bottom-up as the GPU and the screen count them. Code that changes
// the pixels calls changed(); render textures are drawn into by cameras and read back on ask.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/gpu_handle.h"

namespace engine {

class Texture {
  public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::white());
    virtual ~Texture() = default;

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void resize(int width, int height, Color fill = Color::clear());
    Color pixel(int x, int y) const;  // (0, 0) is the bottom-left
    void setPixel(int x, int y, Color c);
    void fill(Color c);
    // True for the plain stand-in of a picture that could not be read.
    bool isFallback() const { return fallback_; }
    bool filtered = true;  // smooth sampling; false for pixel art and font atlases
    bool repeat = true;    // wrap texture coordinates

    void changed() { ++version_; }
    uint64_t version() const { return version_; }
    GpuSlot gpu;

  protected:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    bool fallback_ = false;
    friend std::shared_ptr<Texture> fallbackTexture(const std::string& name);
};

// A texture cameras draw into. The GPU side holds the picture; readBack asks the renderer for
// the pixels (the null renderer leaves them as they are).
class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height) : Texture(width, height, Color::clear()) {}
    uint64_t drawnFrame = 0;  // last frame a camera drew into it
};

// PNG encoding and decoding (8 bits a channel; a decoded picture of any channel count becomes
// RGBA). Encoding writes RGBA, or 24-bit RGB (the alpha left out) when asked.
enum class PngChannels { Rgba, Rgb };
std::vector<uint8_t> encodePng(const Texture& t, PngChannels channels = PngChannels::Rgba);
bool writePng(const std::filesystem::path& file, const Texture& t);
// Pictures larger than kMaxTextureSide pixels a side are refused. On failure `why` (when given)
// says what was wrong.
constexpr int kMaxTextureSide = 8192;
std::shared_ptr<Texture> decodePng(const std::vector<uint8_t>& bytes, std::string* why = nullptr);
std::shared_ptr<Texture> readImage(const std::filesystem::path& file, std::string* why = nullptr);

// The "texture" resource kind: assets/textures/<name>.png (or .jpg). A missing or unreadable
// picture gives a plain white stand-in and one log line per name.
std::shared_ptr<Texture> loadTexture(const std::string& name);
std::shared_ptr<Texture> fallbackTexture(const std::string& name);

}  // namespace engine
