// The frame step: the wheelie and stoppie are not attitudes of the rigid body but two angles
// raised and lowered here from throttle, brake, lean, speed, revolutions and the physics mode,
// and shown by pitching the body transforms. The body itself stays on its wheels with its roll
// forced back every grounded frame.
#include <algorithm>
#include <cmath>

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
#include "game/riding/trickmenu.h"

namespace game {

namespace {

using engine::mathf::lerpAngle;
using engine::mathf::moveToZero;

// dt / (v / 70) of the wheelie formulas. Standing still (possible only while holding a
// near-vertical wheelie in mode 2) it is taken as at a speed of 1, so the angle stays finite.
float perSpeed(float dt, float v) {
    return dt / (std::max(v, 1.0f) / 70.0f);
}

void setLocalRotation(const ObjRef& o, engine::Quat q) {
    if (engine::GameObject* g = o.get()) g->setLocalRotation(q);
}

}  // namespace

void BikeControl::update() {
    triggers.coneAreaCheck(*this);
    if (ready != 1) {
        setLocalRotation(bikeSetting.MainBody, engine::Quat::identity());
        setLocalRotation(bikeSetting.MainBody2, engine::Quat::identity());
        Wheelie = 0;
        Endo = 0;
        return;
    }
    const float dt = time().deltaTime;
    // Grounded as the frame began: the air test below may change it for the later steps.
    const bool ground = flight.onflyy != 1;
    revLamp();
    engineBlowUp();
    if (speed < 5) {
        stunt = 0;
        if (trickmenu)
            if (auto* menu = trickmenu->getComponent<game::trickmenu>()) menu->sulje();
    }
    throttleHandle();
    stuntIntents(ground);
    if (myRigidbody) myRigidbody->angularDrag = suttaa == 1 ? 3.0f : 10.0f;
    flight.groundAirTest(*this);
    upsideDownCheck();
    brakingBurnout();
    handlebarAndLean(dt, ground);
    attitude(dt);
}

void BikeControl::revLamp() {
    if (!rpmmeter) return;
    if (auto* lamp = rpmmeter->getComponent<engine::Image>())
        lamp->color = motorRPM > 5000   ? engine::Color{1, 0, 0, 0.5f}
                      : motorRPM > 3000 ? engine::Color{1, 1, 0, 0.5f}
                                        : engine::Color{0, 1, 0, 0.5f};
}

void BikeControl::throttleHandle() {
    if (!kaasukahva) return;
    engine::Vec3 e = kaasukahva->localEulerAngles();
    kaasukahva->setLocalEulerAngles({input.accelFwd > 0 ? accel * 100 - 90 : -90, e.y, e.z});
}

void BikeControl::stuntIntents(bool ground) {
    const float v = speed;
    const float leanStick = input.kallistusarvo2;  // +1 pushed forward, -1 pulled back
    // Burnout, wheelie (`shift`) and stoppie (`shift2`) from throttle, brake and lean.
    if (input.accelBack < -0.9f && leanStick < -0.5f && (realistic == 1 || realistic == 2)) suttaa = 1;
    if (input.accelFwd > 0.1f)
        accel = input.accelFwd;
    else
        brake = false;
    if (input.accelFwd > 0.8f && v < suttausvauhtia && Wheelie < 1 && Endo < 1 && ground &&
        gearbox.currentGear <= 1 && !gearbox.NeutralGear && leanStick > -0.5f)
        suttaa = 1;
    if (input.accelFwd > 0.7f && Wheelie < 1 && Endo < 1 && ground && leanStick > 0.6f &&
        !gearbox.NeutralGear && isongrass == 1)
        suttaa = 1;
    if (input.accelFwd > 0.8f && Endo < 1 && ground && suttaa == 0 &&
        (realistic == 0 || (suttausvauhtia < v && v < maxkekespeed)))
        shift = true;
    else if (Wheelie > 1)
        shift = input.accelFwd > 0.1f;
    else if (v < 5 || suttaa == 1)
        shift = false;
    if (input.accelBack < -0.8f && Wheelie < 1 && ground && suttaa == 0 && leanStick > 0.8f && v > 10)
        shift2 = true;
    else if (Endo > 5 && leanStick > 0.8f && input.accelBack < -0.8f)
        shift2 = true;
    else if (input.accelFwd > 0.8f && Wheelie < 1 && ground && leanStick > 0.8f && Endo < 1 &&
             gearbox.currentGear <= 1)
        suttaa = 1;
    else
        shift2 = false;
    if (input.accelBack == 0 && shift2) shift2 = false;
}

void BikeControl::brakingBurnout() {
    // Throttle and full brake together spin the rear wheel on the spot.
    if (input.accelFwd > 0.5f && input.painaajarruanyttt == 1 && Wheelie < 1 && Endo < 1) {
        suttaa = 1;
        brake = speed < 1;
        // The gearbox checks its gear against the speed (by name, as its buttons reach it).
        if (gearbox.automaatti == 0 || gearbox.automaatti == 2)
            obj().sendMessage(messages::tarkastanopeus);
    } else if (brake) {
        brake = false;
    }
}

void BikeControl::handlebarAndLean(float dt, bool ground) {
    const float steerInput = input.kallistusarvo;  // -1..1, tilt or stick
    steer2 = lerpAngle(steer2, -steer * bikeSetting.maxSteerAngle, dt * 10);
    engine::GameObject* bar = bikeSetting.bikeSteer.get();
    if (Wheelie > 10 && ground) {
        MotorRotation = lerpAngle(MotorRotation, steer2 * bikeSetting.maxTurn, dt * 5);
        if (bar)
            bar->setLocalRotation(engine::slerp(
                bar->localRotation(),
                engine::Quat::euler(static_cast<float>(keulankulma), steerInput * -30, 0), 0.2f));
        if (currentwheelie) currentwheelie->text = engine::formatPattern(mytime, "#") + "m.";
    } else if (suttaa == 1) {
        MotorRotation = lerpAngle(MotorRotation, steer2 * bikeSetting.maxTurn, dt * 5);
        if (bar) bar->setLocalRotation(SteerRotation * engine::Quat::euler(0, steerInput * 30, 0));
    } else if (ground) {
        MotorRotation = lerpAngle(
            MotorRotation, steer2 * bikeSetting.maxTurn * 2 * engine::mathf::clamp01(speed / 50),
            dt * 5);
        float wheelSteer =
            !wheels.empty() && wheels[0].collider ? wheels[0].collider->steerAngle : 0.0f;
        if (bar)
            bar->setLocalRotation(SteerRotation * engine::Quat::euler(0, wheelSteer * 1.5f, 0));
    }
}

void BikeControl::attitude(float dt) {
    const float roll = obj().eulerAngles().z;
    flipRotate = roll > 90 && roll < 270 ? 180.0f : 0.0f;
    Wheelie = engine::mathf::clamp(Wheelie, 0.0f, bikeSetting.maxWheelie);
    // In the air the flight step owns the attitude.
    if (flight.onflyy == 1) {
        flight.airAttitude(*this);
        return;
    }
    balanceModel(dt);
    bodyRotation();
}

void BikeControl::balanceModel(float dt) {
    const float v = speed;
    const float leanStick = input.kallistusarvo2;  // +1 pushed forward, -1 pulled back
    const float n = nollalaskuri;
    const bool physicsModes12 = realistic == 1 || realistic == 2;

    // Throttle lift.
    if (suttaa == 0 && input.accelFwd > 0.1f && !gearbox.NeutralGear &&
        ((shift && v > 5 && gearbox.automaatti == 1) ||
         (v > 3 && motorRPM < 5190 && gearbox.automaatti != 1 && (shift || Wheelie > 1)))) {
        if (Endo > 1) {
            Endo = moveToZero(Endo, bikeSetting.speedWheelie2 * 2 * dt * 2.3f);
        } else if (physicsModes12) {
            if (motorRPM > 5200) {
                Wheelie = moveToZero(Wheelie, 2);
            } else {
                float k = kaasulaskuri3 * gearbox.keulintavaihekerroin * bikeSetting.speedWheelie *
                          perSpeed(dt, v);
                float t = -0.3f * leanStick * input.accelFwd;
                Wheelie += leanStick > 0.7f ? k + 0.1f * t : k + t;
            }
        } else {
            float f = gearbox.keulintavaihekerroin * (motorRPM <= 3000 ? 0.6f : 1.0f);
            float lift = input.accelFwd * kaasulaskuri3 * f * bikeSetting.speedWheelie * perSpeed(dt, v);
            Wheelie += leanStick > 0.7f ? lift / 10 : lift;
        }
        return;
    }

    // Stoppie: a wheelie comes down first.
    if (shift2 && v > 2 && !brake && suttaa == 0) {
        if (Wheelie > 1)
            Wheelie = moveToZero(Wheelie, bikeSetting.speedWheelie * 2 * dt * 11.3f);
        else
            Endo += leanStick + bikeSetting.speedWheelie2 * dt / endomaara * jarrulaskuri;
        return;
    }

    // Stoppie fade.
    if (Endo > 0) {
        float g;
        if (input.accelFwd > 0.05f)
            g = 5;
        else if (leanStick > 0.5f)
            g = Endo > 70 && v > 20 ? 0.1f : 0.5f;
        else if (leanStick >= -0.5f)
            g = 2;
        else
            g = 5;
        Endo = moveToZero(Endo, g);
        return;
    }

    // Braking drop.
    if (input.accelBack <= -0.2f) {
        float g;
        if (Wheelie > 70 && v > 20 && leanStick < -0.5f)
            g = 0.2f * n;
        else if (Wheelie > 50 && v > 10)
            g = leanStick < -0.5f ? 0.5f : 2;
        else
            g = 5;
        Wheelie = moveToZero(Wheelie, g);
        return;
    }

    // Back to level; leaning back holds a high wheelie longer.
    const bool back = leanStick < -0.5f;
    const bool forward = leanStick > 0.5f;
    float g;
    if (realistic == 2) {
        if (Wheelie > 90 && v > 20 && back) {
            g = n;
        } else if (Wheelie > 80 && v < 20 && back) {
            Wheelie += 0.05f * n * bikeSetting.speedWheelie * perSpeed(dt, v);
            return;
        } else if (Wheelie > 60 && v > 10) {
            g = forward ? 3 * n : back ? n : 1.2f * n;
        } else {
            g = forward ? 4 * n : back ? 1.5f * n : 3 * n;
        }
    } else if (realistic == 1) {
        if (Wheelie > 80 && v > 10 && back)
            g = 0.5f * n;
        else if (Wheelie > 60 && v > 10)
            g = forward ? 2 * n : back ? 0.5f * n : n;
        else
            g = forward ? 4 * n : back ? n : 2 * n;
    } else {
        if (Wheelie > 70 && v > 10 && back)
            g = 0.5f * n;
        else if (Wheelie > 50 && v > 10)
            g = forward ? 2 * n : back ? 0.5f * n : n;
        else
            g = forward ? 2 * n : back ? n : 2 * n;
    }
    Wheelie = moveToZero(Wheelie, g);
}

void BikeControl::bodyRotation() {
    const float z = obj().localEulerAngles().z;
    deltaRotation1 = engine::Quat::euler(-Wheelie, 0, flipRotate - z + MotorRotation);
    float r = flipRotate - z;
    if (realistic == 2) r -= 0.3f * kaantaja;
    deltaRotation2 = engine::Quat::euler(0, 0, r);
    // Not a torque: the body's roll is put back outright, so the moped cannot fall over. Set
    // on the transform rather than queued for the next step, so a placement made later in
    // this frame (a respawn, a turn at the start) is not undone by a stale rotation.
    obj().setRotation(obj().rotation() * deltaRotation2);
    setLocalRotation(bikeSetting.MainBody, deltaRotation1);

    if (Wheelie == 0) {
        setLocalRotation(bikeSetting.MainBody2, engine::Quat::euler(Endo, 0, 0));
        kaantaja = 0;
        return;
    }
    if (steer > 0.5f || steer < -0.5f)
        kaantaja += speed >= 50 ? 0.5f * steer : steer;
    else
        kaantaja = moveToZero(kaantaja, 3);
    setLocalRotation(bikeSetting.MainBody2, engine::Quat::euler(Endo, 0, steer * -20));

    // Physics mode 2: a wheelie steered too long to one side falls over.
    if (realistic == 2 && (kaantaja > 120 || kaantaja < -120)) {
        Wheelie = 0;
        if (ismultiplayer == 1) {
            // A network ride puts the moped back in place instead.
            obj().sendMessage(messages::nollaa);
            if (myRigidbody) {
                myRigidbody->setVelocity({});
                myRigidbody->setAngularVelocity({});
            }
            obj().sendMessage(messages::nollaa);
        } else {
            riderCrash(speed, 0, 0);
        }
    }
}

void BikeControl::registerBalance(engine::ClassBuilder<BikeControl>& c) {
    using B = BikeControl;
    c.field("jarrutti", [](B& b) -> int& { return b.input.jarrutti; });
    c.field("painaajarruanyttt", [](B& b) -> int& { return b.input.painaajarruanyttt; });
    c.field("painaatakajarrua", [](B& b) -> int& { return b.input.painaatakajarrua; });
    c.field("brake2", [](B& b) -> bool& { return b.input.brake2; });
    c.field("shift2", &B::shift2);
    c.field("nojaataakse", [](B& b) -> int& { return b.input.nojaataakse; });
    c.field("mycameraangle", &B::mycameraangle);
    c.field("steer2", &B::steer2);
    c.field("MotorRotation", &B::MotorRotation);
    c.field("kaantaja", &B::kaantaja);
    c.field("flipRotate", &B::flipRotate);
    c.field("keulankulma", &B::keulankulma);
    c.field("deltaRotation1", &B::deltaRotation1);
    c.field("deltaRotation2", &B::deltaRotation2);
    c.field("nollalaskuri", &B::nollalaskuri);
    c.field("jarrulaskuri", &B::jarrulaskuri);
    c.field("kaasulaskuri3", &B::kaasulaskuri3);
    c.field("tarisee", &B::tarisee);
    c.field("suttausvauhtia", &B::suttausvauhtia);
    c.field("isongrass", &B::isongrass);
    c.field("stunt", &B::stunt);
    c.field("mytime", &B::mytime);
    c.field("rpmmeter", &B::rpmmeter);
    c.field("trickmenu", &B::trickmenu);
    c.field("currentwheelie", &B::currentwheelie);
}

}  // namespace game
