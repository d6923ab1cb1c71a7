#include "engine/render/texture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

// The implementations come from the system's stb library.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

namespace {
// Clamping comes first because a value outside 0..1 would not fit the byte; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int w, int h, Color c) {
    resize(w, h, c);
}

// The old picture is not kept: every pixel takes the colour `c`. A negative side counts as 0,
// which leaves no pixels.
void Texture::resize(int w, int h, Color c) {
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    // The cast makes the product a size_t, since width * height * 4 can pass the range of int.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    fill(c);
}

void Texture::fill(Color c) {
    uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + i);
    changed();
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Each call raises the version, so large edits are cheaper through pixels() with one changed() at
// the end.
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    changed();
}

// An empty result means there was nothing to encode or it failed; writePng() reads it that way and
// then creates no file.
std::vector<uint8_t> encodePng(const Texture& t, PngChannels channels) {
    std::vector<uint8_t> out;
    if (t.width() <= 0 || t.height() <= 0) return out;
    const int n = channels == PngChannels::Rgb ? 3 : 4;
    std::vector<uint8_t> rgb;
    if (n == 3) {
        const size_t count = static_cast<size_t>(t.width()) * t.height();
        rgb.resize(count * 3);
        for (size_t i = 0; i < count; ++i)
            std::copy_n(&t.pixels()[i * 4], 3, &rgb[i * 3]);
    }
    // PNG rows run top-down; ours bottom-up.
    stbi_flip_vertically_on_write(1);
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // stb may hand over the data in several pieces, so each is appended to the vector
            // passed as context.
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            auto* b = static_cast<uint8_t*>(data);
            v->insert(v->end(), b, b + size);
        },
        &out, t.width(), t.height(), n, n == 3 ? rgb.data() : t.pixels().data(), t.width() * n);
    stbi_flip_vertically_on_write(0);
    return out;
}

bool writePng(const std::filesystem::path& file, const Texture& t) {
    std::vector<uint8_t> bytes = encodePng(t);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream failed, so this also reports that case.
    return static_cast<bool>(out);
}

std::shared_ptr<Texture> decodePng(const std::vector<uint8_t>& bytes, std::string* why) {
    int w = 0, h = 0, n = 0;
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return nullptr;
    };
    // stb takes the length as an int, so a longer buffer has to be turned away before the casts
    // below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("too large a file");
    // The header first: a picture (from a gallery, say) that claims to be huge is refused
    // before any memory is taken for it.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n))
        return fail(stbi_failure_reason());
    if (w > kMaxTextureSide || h > kMaxTextureSide)
        return fail(std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                    std::to_string(kMaxTextureSide) + " pixels a side");
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on w * h * 4
    // bytes; `n` only receives the file's own channel count.
    uint8_t* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    stbi_set_flip_vertically_on_load(0);
    if (!data) return fail(stbi_failure_reason());
    auto t = std::make_shared<Texture>(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, t->pixels().begin());
    stbi_image_free(data);
    // The copy went straight into the pixels, which does not raise the version.
    t->changed();
    return t;
}

std::shared_ptr<Texture> readImage(const std::filesystem::path& file, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot be read";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return decodePng(bytes, why);  // stb reads JPEG and the rest through the same call
}

std::shared_ptr<Texture> fallbackTexture(const std::string& name) {
    auto t = std::make_shared<Texture>(2, 2, Color::white());
    t->name = name;
    t->fallback_ = true;
    return t;
}

std::shared_ptr<Texture> loadTexture(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    std::filesystem::path dir = Engine::exists() ? Engine::current().config().assetDir : "assets";
    std::string key = dir.string() + "|" + name;
    std::lock_guard<std::mutex> g(lock);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Texture> t;
    std::string problem;
    // A .png that cannot be decoded does not end the search, as the .jpg may still work. If both
    // fail, the first problem is the one logged.
    for (const char* ext : {".png", ".jpg"}) {
        const std::filesystem::path file = dir / "textures" / (name + ext);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        std::string why;
        t = readImage(file, &why);
        if (t) break;
        if (problem.empty()) problem = file.string() + " cannot be decoded (" + why + ")";
    }
    if (t) {
        t->name = name;
    } else {
        if (problem.empty())
            log("texture \"", name, "\" not found in ", (dir / "textures").string(),
                "; drawing it plain");
        else
            log("texture \"", name, "\": ", problem, "; drawing it plain");
        t = fallbackTexture(name);
    }
    cache[key] = t;
    return t;
}

namespace {
[[maybe_unused]] const bool textureKind = registerAssetKind<Texture>("texture", loadTexture);
}

}  // namespace engine
