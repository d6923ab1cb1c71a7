#include "game/riding/boostnitro.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

BikeControl* bikeOf(const engine::Ref<engine::GameObject>& mopo) {
    return mopo ? mopo->getComponent<BikeControl>() : nullptr;
}

}  // namespace

void boostnitro::start() {
    if (auto cam = find(names::mainCamera))
        if (auto* c = cam->getComponent<BikeCamera>()) mopo = c->target;
    // A ride without its camera still has the moped the flame is mounted on.
    if (!mopo)
        if (auto* b = obj().getComponentInParent<BikeControl>()) mopo = &b->obj();
}

void boostnitro::update() {
    BikeControl* b = bikeOf(mopo);
    if (b && b->drive.accel > 0) {
        if (audioo && !audioo->isPlaying()) audioo->play();
        if (particlee) particlee->play();
    } else {
        if (audioo) audioo->stop();
        if (particlee) particlee->stop();
    }
}

// With two pickups taken close together, the push lasts until the later flame burns out: the
// first one to expire leaves it on while another flame still lives on the moped.
void boostnitro::fixedUpdate() {
    mytimer -= 1;
    if (mytimer >= 1) return;
    if (BikeControl* b = bikeOf(mopo)) {
        bool another = false;
        for (boostnitro* n : b->obj().getComponentsInChildren<boostnitro>())
            if (n != this && !n->obj().destroyed()) another = true;
        if (!another) b->boostnitro = 0;
    }
    destroy(&obj());
}

REGISTER_COMPONENT(boostnitro) {
    c.field("audioo", &boostnitro::audioo);
    c.field("particlee", &boostnitro::particlee);
    c.field("mopo", &boostnitro::mopo);
    c.field("mytimer", &boostnitro::mytimer);
}

}  // namespace game
