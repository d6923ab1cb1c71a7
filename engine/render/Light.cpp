/*
 * Registers the light's settings as component fields; its direction is not among them, since it
 * follows the object's forward.
 */
#include "engine/render/Light.h"

#include "engine/render/render_fields.h"

namespace engine {

REGISTER_COMPONENT(Light) {
    REGISTER_FIELD(type);
    REGISTER_FIELD(color);
    REGISTER_FIELD(intensity);
    REGISTER_FIELD(range);
    REGISTER_FIELD(spotAngle);
    REGISTER_FIELD(shadows);
    REGISTER_FIELD(shadowStrength);
}

}  // namespace engine
