/*
 * Registers the world label's fields; cutTold stays out, being run-time state.
 */
#include "engine/ui/TextMesh.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(TextMesh) {
    REGISTER_FIELD(text);
    REGISTER_FIELD(color);
    REGISTER_FIELD(fontSize);
    REGISTER_FIELD(characterSize);
    REGISTER_FIELD(font);
    REGISTER_FIELD(anchor);
}

}  // namespace engine
