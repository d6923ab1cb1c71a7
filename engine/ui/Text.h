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
    float lineSpacing = 1;
    bool cutTold = false;  // a too-long text was reported (see label_text.h)
};

}  // namespace engine
