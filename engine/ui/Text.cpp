/*
 * Registers the label's fields under their names; cutTold is left out, being run-time state.
 */
#include "engine/ui/Text.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(Text) {
    REGISTER_FIELD(text);
    REGISTER_FIELD(fontSize);
    // The colour is a member of the base class, so its pointer needs a cast to Text, as does
    // raycastTarget below.
    c.field("color", static_cast<Color Text::*>(&Text::color));
    REGISTER_FIELD(font);
    REGISTER_FIELD(alignment);
    REGISTER_FIELD(wrap);
    REGISTER_FIELD(ellipsis);
    REGISTER_FIELD(lineSpacing);
    REGISTER_FIELD(outline);
    REGISTER_FIELD(outlineColor);
    REGISTER_FIELD(shadow);
    REGISTER_FIELD(shadowColor);
    REGISTER_FIELD(plate);
    REGISTER_FIELD(padding);
    REGISTER_FIELD(plateBorder);
    REGISTER_FIELD(plateBorderColor);
    c.field("raycastTarget", static_cast<bool Text::*>(&Text::raycastTarget));
}

}  // namespace engine
