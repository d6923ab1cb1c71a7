#pragma once
// A picture (or a plain fill without one) filling its object's rectangle, tinted by its
// colour; a fill method shows only `fillAmount` of it (bars, round timers).
#include "engine/ui/Graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Image : public Graphic {
  public:
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    // A frame drawn inside the rectangle's edge, `border` canvas units wide (0: none): the
    // look of panels and buttons.
    float border = 0;
    Color borderColor{1, 1, 1, 0.25f};
};

}  // namespace engine
