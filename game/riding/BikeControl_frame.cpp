// The frame step in its order: the rev lamp, the engine blow-up check, the throttle handle, the
// burnout, wheelie and stoppie intents, the air test and the upside-down check, the braking
// burnout, then the balance's handlebar, lean and attitude.
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/ui/Image.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/riding/BikeControl.h"
#include "game/riding/bike_fields.h"
#include "game/riding/trickmenu.h"

namespace game {

namespace {

void setLocalRotation(const ObjRef& o, engine::Quat q) {
    if (engine::GameObject* g = o.get()) g->setLocalRotation(q);
}

}  // namespace

void BikeControl::update() {
    triggers.coneAreaCheck(*this);
    if (ready != 1) {
        setLocalRotation(bikeSetting.MainBody, engine::Quat::identity());
        setLocalRotation(bikeSetting.MainBody2, engine::Quat::identity());
        balance.level(*this);
        return;
    }
    const float dt = time().deltaTime;
    // Grounded as the frame began: the air test below may change it for the later steps.
    const bool ground = flight.onflyy != 1;
    revLamp();
    crashes.engineBlowUp(*this);
    if (speed < 5) {
        stunt = 0;
        if (trickmenu)
            if (auto* menu = trickmenu->getComponent<game::trickmenu>()) menu->sulje();
    }
    throttleHandle();
    stuntIntents(ground);
    if (myRigidbody) myRigidbody->angularDrag = suttaa == 1 ? 3.0f : 10.0f;
    flight.groundAirTest(*this);
    crashes.upsideDownCheck(*this);
    brakingBurnout();
    balance.handlebarAndLean(*this, dt, ground);
    balance.attitude(*this, dt);
}

void BikeControl::revLamp() {
    if (!rpmmeter) return;
    if (auto* lamp = rpmmeter->getComponent<engine::Image>())
        lamp->color = drive.motorRPM > 5000   ? engine::Color{1, 0, 0, 0.5f}
                      : drive.motorRPM > 3000 ? engine::Color{1, 1, 0, 0.5f}
                                        : engine::Color{0, 1, 0, 0.5f};
}

void BikeControl::throttleHandle() {
    if (!kaasukahva) return;
    engine::Vec3 e = kaasukahva->localEulerAngles();
    kaasukahva->setLocalEulerAngles({input.accelFwd > 0 ? drive.accel * 100 - 90 : -90, e.y, e.z});
}

void BikeControl::stuntIntents(bool ground) {
    const float leanStick = input.kallistusarvo2;  // +1 pushed forward, -1 pulled back
    // Burnout, wheelie (`shift`) and stoppie (`shift2`) from throttle, brake and lean.
    if (input.accelBack < -0.9f && leanStick < -0.5f && (realistic == 1 || realistic == 2))
        stunts.startBurnout(*this);
    if (input.accelFwd > 0.1f)
        drive.takeThrottle(input.accelFwd);
    else
        brake = false;
    if (input.accelFwd > 0.8f && speed < suttausvauhtia && Wheelie < 1 && Endo < 1 && ground &&
        gearbox.currentGear <= 1 && !gearbox.NeutralGear && leanStick > -0.5f)
        stunts.startBurnout(*this);
    if (input.accelFwd > 0.7f && Wheelie < 1 && Endo < 1 && ground && leanStick > 0.6f &&
        !gearbox.NeutralGear && isongrass == 1)
        stunts.startBurnout(*this);
    if (input.accelFwd > 0.8f && Endo < 1 && ground && suttaa == 0 &&
        (realistic == 0 || (suttausvauhtia < speed && speed < maxkekespeed)))
        shift = true;
    else if (Wheelie > 1)
        shift = input.accelFwd > 0.1f;
    else if (speed < 5 || suttaa == 1)
        shift = false;
    if (input.accelBack < -0.8f && Wheelie < 1 && ground && suttaa == 0 && leanStick > 0.8f &&
        speed > 10)
        shift2 = true;
    else if (Endo > 5 && leanStick > 0.8f && input.accelBack < -0.8f)
        shift2 = true;
    else if (input.accelFwd > 0.8f && Wheelie < 1 && ground && leanStick > 0.8f && Endo < 1 &&
             gearbox.currentGear <= 1)
        stunts.startBurnout(*this);
    else
        shift2 = false;
    if (input.accelBack == 0 && shift2) shift2 = false;
}

void BikeControl::brakingBurnout() {
    // Throttle and full brake together spin the rear wheel on the spot.
    if (input.accelFwd > 0.5f && input.painaajarruanyttt == 1 && Wheelie < 1 && Endo < 1) {
        stunts.startBurnout(*this);
        brake = speed < 1;
        // The gearbox checks its gear against the speed (by name, as its buttons reach it).
        if (gearbox.automaatti == 0 || gearbox.automaatti == 2)
            obj().sendMessage(messages::tarkastanopeus);
    } else if (brake) {
        brake = false;
    }
}

void BikeControl::registerBalance(engine::ClassBuilder<BikeControl>& c) {
    BIKE_PART_FIELD(input, jarrutti);
    BIKE_PART_FIELD(input, painaajarruanyttt);
    BIKE_PART_FIELD(input, painaatakajarrua);
    BIKE_PART_FIELD(input, brake2);
    REGISTER_FIELD(shift2);
    BIKE_PART_FIELD(input, nojaataakse);
    REGISTER_FIELD(mycameraangle);
    BIKE_PART_FIELD(balance, steer2);
    BIKE_PART_FIELD(balance, MotorRotation);
    BIKE_PART_FIELD(balance, kaantaja);
    BIKE_PART_FIELD(balance, flipRotate);
    BIKE_PART_FIELD(balance, keulankulma);
    BIKE_PART_FIELD(balance, deltaRotation1);
    BIKE_PART_FIELD(balance, deltaRotation2);
    BIKE_PART_FIELD(balance, nollalaskuri);
    BIKE_PART_FIELD(balance, jarrulaskuri);
    BIKE_PART_FIELD(drive, kaasulaskuri3);
    BIKE_PART_FIELD(balance, tarisee);
    REGISTER_FIELD(suttausvauhtia);
    REGISTER_FIELD(isongrass);
    REGISTER_FIELD(stunt);
    BIKE_PART_FIELD(stunts, mytime);
    REGISTER_FIELD(rpmmeter);
    REGISTER_FIELD(trickmenu);
    REGISTER_FIELD(currentwheelie);
}

}  // namespace game
