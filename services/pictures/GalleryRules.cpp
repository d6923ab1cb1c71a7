/*
 * Sorts an uploaded PNG into a gallery by its pixel size and translates between a gallery picture
 * and its path. galleryOf tests the byte limit before it looks at the content and gives the first
 * reason for a refusal. parseGalleryPath reads back what galleryPath writes, so a change to the
 * form of the path must be made in both.
 */
#include "services/pictures/GalleryRules.h"

#include <charconv>

#include "services/http/Http.h"

namespace services {

bool looksLikePng(std::string_view b) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    return b.substr(0, 8) == kSignature;
}

const GalleryKind* galleryOf(std::string_view png, size_t maxBytes, std::string* why) {
    auto fail = [&](std::string reason) -> const GalleryKind* {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (png.size() > maxBytes)
        return fail("the picture is larger than " + std::to_string(maxBytes) + " bytes");
    int w = 0, h = 0;
    if (!looksLikePng(png) || !pngSize(png, w, h)) return fail("not a PNG picture");
    for (const GalleryKind* k : {&kMopedGallery, &kMessageWall})
        if (w == k->width && h == k->height) return k;
    return fail("no gallery takes a picture of " + std::to_string(w) + " x " + std::to_string(h));
}

std::string galleryPath(const GalleryKind& kind, int n) {
    return std::string(kind.folder) + "/uploaded_images/mopokuva" + std::to_string(n) + ".png";
}

bool parseGalleryPath(std::string_view path, const GalleryKind*& kind, int& n) {
    for (const GalleryKind* k : {&kMopedGallery, &kMessageWall}) {
        const std::string prefix = std::string(k->folder) + "/uploaded_images/mopokuva";
        if (path.substr(0, prefix.size()) != prefix) continue;
        std::string_view rest = path.substr(prefix.size());
        // Five characters are the least that can follow the prefix: one digit and ".png". The two
        // galleries' prefixes differ, so a bad tail ends the search instead of trying the next
        // gallery.
        if (rest.size() < 5 || rest.substr(rest.size() - 4) != ".png") return false;
        std::string_view digits = rest.substr(0, rest.size() - 4);
        // Decimal without leading zeros, as the galleries ask.
        if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
        int v = -1;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // The end check refuses "3x", and the length bound lets "10" pass for the message wall (20
        // pictures) but not for the moped gallery (10).
        if (ec != std::errc() || end != digits.data() + digits.size() || v < 0 || v >= k->length)
            return false;
        kind = k;
        n = v;
        return true;
    }
    return false;
}

}  // namespace services
