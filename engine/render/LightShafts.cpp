/*
 * Registers the effect's four settings; its on/off state comes from the component itself.
 */
#include "engine/render/LightShafts.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(LightShafts) {
    REGISTER_FIELD(intensity);
    REGISTER_FIELD(decay);
    REGISTER_FIELD(samples);
    REGISTER_FIELD(threshold);
}

}  // namespace engine
