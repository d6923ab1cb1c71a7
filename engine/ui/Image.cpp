#include "engine/ui/Image.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(Image) {
    c.field("color", static_cast<Color Image::*>(&Image::color));
    c.field("raycastTarget", static_cast<bool Image::*>(&Image::raycastTarget));
    c.field("sprite", &Image::sprite);
    c.field("fillMethod", &Image::fillMethod);
    c.field("fillAmount", &Image::fillAmount);
    c.field("border", &Image::border);
    c.field("borderColor", &Image::borderColor);
}

}  // namespace engine
