#pragma once
// The screen overlay as few draws as its picture allows. Quads are drawn in runs that share a
// texture; a quad may be drawn in an earlier run of its texture when nothing drawn after that
// run covers it, so the screen shows exactly what the given order shows (quads that overlap
// keep their order) while the widgets' panels, texts and icons each go in a handful of draws
// instead of one per change of texture. Quads that lie wholly off the screen draw nothing and
// are left out.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/overlay.h"

namespace engine {

using OverlayRuns = std::vector<std::pair<size_t, size_t>>;  // [first, end) sharing a texture

// Fills `out` with the quads of `in` in drawing order and `runs` with its runs. A screen size
// of 0 keeps off-screen quads (nothing is known of the screen).
void batchOverlay(const std::vector<OverlayQuad>& in, int screenWidth, int screenHeight,
                  std::vector<OverlayQuad>& out, OverlayRuns& runs);

}  // namespace engine
