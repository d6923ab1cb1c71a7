#pragma once
// The two picture galleries as the game and the servers that keep them agree on: an upload is
// one PNG, its size says its gallery (1280 x 720 the moped gallery "uploader4", 800 x 400 the
// message wall "uploader5"), a new picture becomes number 0, the older ones move up one and
// those past the gallery's length go. Pictures live at
// "<folder>/uploaded_images/mopokuva<N>.png" under the gallery base address.
#include <cstddef>
#include <string>
#include <string_view>

namespace services {

struct GalleryKind {
    const char* folder;
    int width, height;
    int length;  // pictures kept, numbered 0 .. length - 1
};

inline constexpr GalleryKind kMopedGallery{"uploader4", 1280, 720, 10};
inline constexpr GalleryKind kMessageWall{"uploader5", 800, 400, 20};

// The gallery an upload of these bytes belongs to, or nullptr with the reason in `why`
// (not a PNG, a size no gallery takes, more bytes than maxBytes).
const GalleryKind* galleryOf(std::string_view png, size_t maxBytes, std::string* why = nullptr);
// True when the bytes start like a PNG picture.
bool looksLikePng(std::string_view bytes);
// "uploader4/uploaded_images/mopokuva3.png"
std::string galleryPath(const GalleryKind& kind, int n);
// The gallery whose path this is and the picture number, for the servers' GETs; false when
// the path is no picture of a gallery.
bool parseGalleryPath(std::string_view path, const GalleryKind*& kind, int& n);

}  // namespace services
