#include "game/modes/props/lisaaja.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/nav/NavSurface.h"

namespace game {

void lisaaja::start() {
    if (obj().getComponent<engine::NavSurface>()) {
        // A second surface over the same colliders would only bake the same streets again.
        engine::log("lisaaja: \"", obj().name(), "\" already has a navigation surface");
        return;
    }
    auto* surface = obj().addComponent<engine::NavSurface>();
    surface->agentRadius = kAgentRadius;
    surface->agentHeight = kAgentHeight;
    surface->cellSize = kCellSize;
}

REGISTER_COMPONENT(lisaaja) {}

}  // namespace game
