#pragma once
// A text label in its object's rectangle. "\n" breaks lines; with `wrap` the renderer also
// breaks long lines at the rectangle's width. Texts let the pointer through unless told
// otherwise, so popups rising over the HUD never swallow a press. At most kMaxLabelChars
// characters are shown.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 14;  // canvas units
    FontRef font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // A one-line text (a player's name) that would pass its rectangle's width is drawn cut
    // short, ending in "…", instead of running out of it; the text itself stays whole.
    bool ellipsis = false;
    float lineSpacing = 1;
    // Readability over a busy picture: an outline of `outline` canvas units round every glyph
    // and a drop shadow `shadow` canvas units away (x right, y down); 0 draws neither.
    float outline = 0;
    Color outlineColor{0, 0, 0, 0.85f};
    Vec2 shadow{0, 0};
    Color shadowColor{0, 0, 0, 0.6f};
    // A plate behind the words, as large as they are plus `padding` canvas units each side,
    // with an edge of `plateBorder` units (popups that grow and shrink with their text).
    Color plate{0, 0, 0, 0};
    Vec2 padding{18, 10};
    float plateBorder = 0;
    Color plateBorderColor{1, 1, 1, 0.3f};
    bool cutTold = false;  // a too-long text was reported (see label_text.h)
};

}  // namespace engine
