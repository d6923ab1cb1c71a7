// A picture file (textures, gallery downloads): a texture of the size its header says, or
// nothing; never more than the side limit.
// seeds: tests/data/render/textures
#include <vector>

#include "engine/render/texture.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto t = engine::decodePng(std::vector<uint8_t>(data, data + size), &why);
    if (t && (t->width() <= 0 || t->height() <= 0 || t->width() > engine::kMaxTextureSide ||
              t->height() > engine::kMaxTextureSide))
        fuzz::broken("a picture past the side limit was decoded");
    if (t && t->pixels().size() != static_cast<size_t>(t->width()) * t->height() * 4)
        fuzz::broken("a picture's pixels do not match its size");
    return 0;
}
