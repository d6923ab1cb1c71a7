/*
 * Holds the fixed table that ties each download name to a gallery, a picture and a slot, and finds
 * rows in it by position. SendImage registers a sequence for each row and starts downloads through
 * the two lookups.
 */
#include "game/online/gallery/gallery_routines.h"

namespace game {

namespace {
using services::kMessageWall;
using services::kMopedGallery;
// Row order matters: the lookups below count on the moped rows at 0 .. 9 and the wall rows at 10
// .. 29. In both groups the slot is the picture number plus one.
constexpr std::array<GalleryRoutine, 30> kRoutines{{
    {"DownloadImage", &kMopedGallery, 0, 1},
    {"DownloadImage2", &kMopedGallery, 1, 2},
    {"DownloadImage3", &kMopedGallery, 2, 3},
    {"DownloadImage4", &kMopedGallery, 3, 4},
    {"DownloadImage5", &kMopedGallery, 4, 5},
    {"DownloadImageb", &kMopedGallery, 5, 6},
    {"DownloadImage2b", &kMopedGallery, 6, 7},
    {"DownloadImage3b", &kMopedGallery, 7, 8},
    {"DownloadImage4b", &kMopedGallery, 8, 9},
    {"DownloadImage5b", &kMopedGallery, 9, 10},
    {"DownloadImagewrite", &kMessageWall, 0, 1},
    {"DownloadImagewrite2", &kMessageWall, 1, 2},
    {"DownloadImagewrite3", &kMessageWall, 2, 3},
    {"DownloadImagewrite4", &kMessageWall, 3, 4},
    {"DownloadImagewrite5", &kMessageWall, 4, 5},
    {"DownloadImagewrite6", &kMessageWall, 5, 6},
    {"DownloadImagewrite7", &kMessageWall, 6, 7},
    {"DownloadImagewrite8", &kMessageWall, 7, 8},
    {"DownloadImagewrite9", &kMessageWall, 8, 9},
    {"DownloadImagewrite10", &kMessageWall, 9, 10},
    {"DownloadImagewrite11", &kMessageWall, 10, 11},
    {"DownloadImagewrite12", &kMessageWall, 11, 12},
    {"DownloadImagewrite13", &kMessageWall, 12, 13},
    {"DownloadImagewrite14", &kMessageWall, 13, 14},
    {"DownloadImagewrite15", &kMessageWall, 14, 15},
    {"DownloadImagewrite16", &kMessageWall, 15, 16},
    {"DownloadImagewrite17", &kMessageWall, 16, 17},
    {"DownloadImagewrite18", &kMessageWall, 17, 18},
    {"DownloadImagewrite19", &kMessageWall, 18, 19},
    {"DownloadImagewrite20", &kMessageWall, 19, 20},
}};
}  // namespace

const std::array<GalleryRoutine, 30>& galleryRoutines() {
    return kRoutines;
}
// `picture` must be 0 .. 9; 10 and up would reach the wall's rows without an error.
const GalleryRoutine& mopedRoutine(int picture) {
    return kRoutines.at(static_cast<size_t>(picture));
}
// Picture 0 is row 10 and picture 19 is row 29; 20 makes at() throw.
const GalleryRoutine& wallRoutine(int picture) {
    return kRoutines.at(10 + static_cast<size_t>(picture));
}
// Compares addresses, not contents, so a copy of kMopedGallery would get the wall's 800 x 400.
engine::Vec2 slotSize(const services::GalleryKind& g) {
    return &g == &services::kMopedGallery ? engine::Vec2{600, 400} : engine::Vec2{800, 400};
}

}  // namespace game
