#pragma once
// The picture download routines of the two galleries: thirty names, one routine. Each name is
// bound to one picture number, one slot and its gallery's slot size.
#include <array>
#include <string>

#include "engine/math/vec.h"
#include "services/pictures/GalleryRules.h"

namespace game {

struct GalleryRoutine {
    const char* name;
    const services::GalleryKind* gallery;
    int picture;  // N of "mopokuva<N>.png"
    int slot;     // 1-based: bikeoftheday<slot>
};

inline constexpr int kGallerySlots = 20;
// The moped gallery's ten (pictures 0 .. 9), then the message wall's twenty.
const std::array<GalleryRoutine, 30>& galleryRoutines();
const GalleryRoutine& mopedRoutine(int picture);
const GalleryRoutine& wallRoutine(int picture);
// The size a slot gets on every download of its gallery.
engine::Vec2 slotSize(const services::GalleryKind& g);

}  // namespace game
