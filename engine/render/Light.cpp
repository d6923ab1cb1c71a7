#include "engine/render/Light.h"

#include "engine/render/render_fields.h"

namespace engine {

REGISTER_COMPONENT(Light) {
    c.field("type", &Light::type);
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
    c.field("range", &Light::range);
    c.field("spotAngle", &Light::spotAngle);
    c.field("shadows", &Light::shadows);
    c.field("shadowStrength", &Light::shadowStrength);
}

}  // namespace engine
