/*
 * Switches off the lens child and the mesh collider once, at start.
 */
#include "game/riding/valokoodi.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/physics/mesh_collider.h"

namespace game {

void valokoodi::start() {
    // Both steps share one guard, with the lens handled before the collider.
    engine::guard(this, "tail light", [&] {
        engine::need(obj().child(0)).setActive(false);
        engine::need(getComponent<engine::MeshCollider>()).setEnabled(false);
    });
}

REGISTER_COMPONENT(valokoodi) {
    c.field("onkotakavalo", &valokoodi::onkotakavalo);
    c.field("shadow", &valokoodi::shadow);
}

}  // namespace game
