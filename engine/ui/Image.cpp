/*
 * Registers the image's fields by name; the two inherited ones need casts because &Image::color is
 * a pointer to a member of Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(Image) {
    c.field("color", static_cast<Color Image::*>(&Image::color));
    c.field("raycastTarget", static_cast<bool Image::*>(&Image::raycastTarget));
    REGISTER_FIELD(sprite);
    REGISTER_FIELD(fillMethod);
    REGISTER_FIELD(fillAmount);
    REGISTER_FIELD(border);
    REGISTER_FIELD(borderColor);
}

}  // namespace engine
