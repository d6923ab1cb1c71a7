#include "engine/ui/Text.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(Text) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("color", static_cast<Color Text::*>(&Text::color));
    c.field("font", &Text::font);
    c.field("alignment", &Text::alignment);
    c.field("wrap", &Text::wrap);
    c.field("lineSpacing", &Text::lineSpacing);
    c.field("outline", &Text::outline);
    c.field("outlineColor", &Text::outlineColor);
    c.field("shadow", &Text::shadow);
    c.field("shadowColor", &Text::shadowColor);
    c.field("plate", &Text::plate);
    c.field("padding", &Text::padding);
    c.field("plateBorder", &Text::plateBorder);
    c.field("plateBorderColor", &Text::plateBorderColor);
    c.field("raycastTarget", static_cast<bool Text::*>(&Text::raycastTarget));
}

}  // namespace engine
