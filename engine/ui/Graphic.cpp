/*
 * Gives images and texts one setup, which requests the scene's UiSystem.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::setup() {
    scene().system<UiSystem>();
}

}  // namespace engine
