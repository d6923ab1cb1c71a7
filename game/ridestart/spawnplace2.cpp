/*
 * Widens a sphere collider step by step once kasvaanyt has set kasvaa, then disables it and
 * restores the starting size for the next run.
 */
#include "game/ridestart/spawnplace2.h"

#include "engine/assets/fields.h"
#include "engine/physics/sphere_collider.h"

namespace game {

void spawnplace2::kasvaanyt() {
    auto& sphere =
        engine::need(getComponent<engine::SphereCollider>(), "spawnplace2 has no sphere");
    sphere.setEnabled(true);
    // A call during growth does not restart it, as koko is left alone.
    kasvaa = 1;
}

void spawnplace2::fixedUpdate() {
    if (kasvaa != 1) return;
    auto* sphere = getComponent<engine::SphereCollider>();
    // From 0.5, growth takes about 150 steps.
    if (koko < 2.0f) {
        koko += 0.01f;
        if (sphere) sphere->setRadius(koko);
        return;
    }
    if (sphere) sphere->setEnabled(false);
    koko = 0.5f;
    kasvaa = 0;
    if (sphere) sphere->setRadius(0.5f);
}

REGISTER_COMPONENT(spawnplace2) {
    REGISTER_FIELD(kasvaa);
    REGISTER_FIELD(koko);
    c.method("kasvaanyt", &spawnplace2::kasvaanyt);
}

}  // namespace game
