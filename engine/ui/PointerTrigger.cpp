/*
 * Registers the two events as fields and asks for the scene's UiSystem, which delivers the
 * touches.
 */
#include "engine/ui/PointerTrigger.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void PointerTrigger::setup() {
    scene().system<UiSystem>();
}

REGISTER_COMPONENT(PointerTrigger) {
    REGISTER_FIELD(onPointerDown);
    REGISTER_FIELD(onPointerUp);
}

}  // namespace engine
