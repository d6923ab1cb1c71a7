#include "engine/render/LightShafts.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(LightShafts) {
    c.field("intensity", &LightShafts::intensity);
    c.field("decay", &LightShafts::decay);
    c.field("samples", &LightShafts::samples);
    c.field("threshold", &LightShafts::threshold);
}

}  // namespace engine
