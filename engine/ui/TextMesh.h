#pragma once
// A text label standing in the 3D world (name tags, level numbers): drawn by the renderer at
// its object's placement, `characterSize` world units per font-size unit. At most
// kMaxLabelChars characters are shown.
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_types.h"

namespace engine {

class TextMesh : public Component {
  public:
    std::string text;
    Color color = Color::white();
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1;
    FontRef font;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    mutable bool cutTold = false;  // a too-long text was reported (see label_text.h)
};

}  // namespace engine
