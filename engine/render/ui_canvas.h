#pragma once
// Puts the scene's UI canvas (the UI layer's draw list) on the screen overlay: pictures and
// plain fills, bar and round fills, texts laid out in their rectangles, open drop-down lists,
// each cut to its scroll view.
#include <optional>
#include <string>

#include "engine/render/overlay.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Scene;
class Font;

void drawUiCanvas(Scene& scene, Overlay& overlay);
// Where one item of the UI draw list lands on the screen as drawn (a text's glyphs with its
// outline and shadow, which may pass its rectangle), or nothing when it draws nothing.
std::optional<ScreenRect> drawnBounds(const DrawItem& item);
// How many text layouts were made since the program started (a text is laid out again only
// when its text, font, size or wrapping width changes).
size_t uiTextLayoutsMade();

// A line cut short to fit `width`, ending in "…" (the line as it is when it fits).
std::string cutToWidth(const Font& font, const std::string& line, float size, float width);

// Lines of a text laid into a rectangle: breaks at "\n" and, with wrap, between words that
// would pass `width`. Returns the lines.
std::vector<std::string> breakLines(const Font& font, const std::string& text, float size,
                                    float width, bool wrap);

}  // namespace engine
