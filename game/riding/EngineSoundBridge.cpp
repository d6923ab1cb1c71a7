/*
 * Drives an engine-sound kit from the moped's state each frame. start() finds the controller among
 * its parents, silences the stock engine source and takes the current gear as a baseline. update()
 * copies the values across and turns a gear difference into a timed pause, which shiftPause()
 * closes by moving the baseline. Without a controller or a kit, update() does nothing.
 */
#include "game/riding/EngineSoundBridge.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "game/common/maps.h"
#include "game/riding/BikeControl.h"

namespace game {

void EngineSoundBridge::start() {
    // The garage moped stays silent: the bridge goes at the end of the frame, but the rest of
    // this step still switches the moped's own engine source off.
    if (scene().buildIndex() == scenes::garage) destroy(gameObject());
    BikeControl* control = obj().getComponentInParent<BikeControl>();
    if (!control) return;
    bike = control->gameObject();
    bikeController = control;
    inputManager = control;
    if (auto* source = bike->getComponent<engine::AudioSource>()) {
        stockAudio = source;
        source->setEnabled(false);
    }
    // Starting from the gear already engaged keeps the first frame from reading as a shift.
    lastGear = control->gearbox.currentGear;
    mixer = obj().getComponentInChildren<engine::EngineSoundKit>();
    control->effects.lowPitch = 1;
    control->effects.highPitch = 3;
}

void EngineSoundBridge::update() {
    BikeControl* b = bikeController.get();
    engine::EngineSoundKit* kit = mixer.get();
    if (!b || !kit) return;
    kit->rpm = b->drive.motorRPM;
    kit->speed = b->speed;
    // In keep mode a gear change falls through to the throttle branches below.
    if (ReleaseGasPedalAtShifting == release && b->gearbox.currentGear != lastGear) {
        kit->shifting = true;
        kit->gasPedal = false;
        startSequence(shiftPause());
    } else if (b->drive.accel > 0) {
        kit->gasPedal = true;
        kit->load = b->drive.accel;
    } else {
        kit->gasPedal = false;
    }
}

engine::Sequence EngineSoundBridge::shiftPause() {
    co_await engine::waitSeconds(waitAtShifting);
    if (engine::EngineSoundKit* kit = mixer.get()) kit->shifting = false;
    // The baseline moves only after the wait, so a second gear change made meanwhile is taken in
    // with the first.
    if (BikeControl* b = bikeController.get()) lastGear = b->gearbox.currentGear;
}

REGISTER_COMPONENT(EngineSoundBridge) {
    using E = EngineSoundBridge;
    c.field("mixer", &E::mixer);
    c.field("bikeController", &E::bikeController);
    c.field("inputManager", &E::inputManager);
    c.field("bike", &E::bike);
    c.field("stockAudio", &E::stockAudio);
    c.field("ReleaseGasPedalAtShifting", &E::ReleaseGasPedalAtShifting);
    c.field("waitAtShifting", &E::waitAtShifting);
}

}  // namespace game
