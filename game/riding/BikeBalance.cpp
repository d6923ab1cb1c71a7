#include "game/riding/BikeBalance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "game/common/messages.h"
#include "game/riding/BikeControl.h"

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

// ---------------------------------------------------------------- physics step

void BikeBalance::riseValues(BikeControl& b) {
    const BikeInput& in = b.input;
    const float wheelie = b.Wheelie;
    const bool leanBack = in.kallistusarvo2 < -0.5f;
    if (in.accelFwd > 0.1f) {
        jarrulaskuri = 1;
        nollalaskuri = wheelie > 80 ? 0.05f : wheelie > 40 ? 0.1f : leanBack ? 0.5f : 2.0f;
    } else if (in.accelFwd < 0.1f) {
        float inc;
        if (b.realistic != 0)
            inc = wheelie > 90   ? (leanBack ? 0.05f : 0.01f)
                  : wheelie > 70 ? (leanBack ? 0.01f : 0.02f)
                                 : (leanBack ? 0.1f : 0.3f);
        else
            inc = wheelie > 90   ? (leanBack ? 0.001f : 0.005f)
                  : wheelie > 70 ? (leanBack ? 0.005f : 0.01f)
                                 : (leanBack ? 0.02f : 0.03f);
        if (nollalaskuri < 5)
            nollalaskuri += inc;
        else
            nollalaskuri = 5;
        if (jarrulaskuri > 1) jarrulaskuri -= 0.05f;
    }
    if (in.accelBack == -1 && jarrulaskuri < 3) jarrulaskuri += 0.01f;
}

void BikeBalance::smoothSteering(BikeControl& b, double levelTime) {
    const float steerInput = b.input.kallistusarvo;
    if (b.Wheelie > 0 && b.tarisee != 0) {
        const float t = static_cast<float>(levelTime);
        const float p = 1 - std::fabs(engine::mathf::repeat(t * 5, 2) - 1);
        steer = steerInput + (p - 0.5f);
    } else if (b.Wheelie > 0) {
        steer = engine::mathf::lerp(steer, steerInput, kaantymisarvo * 0.1f);
    } else {
        steer = engine::mathf::lerp(steer, steerInput, kaantymisarvo);
    }
}

void BikeBalance::wheelSteer(BikeControl& b, WheelComponent& w) const {
    const float maxSteer = b.bikeSetting.maxSteerAngle;
    const float speed = b.speed;
    float d;
    if (b.Wheelie > 1 && b.onkoisopyora == 1)
        d = speed * 2 / maxSteer;
    else if (b.Wheelie > 1 && b.onkoisopyora != 0)
        d = speed * 2.5f / maxSteer;
    else if (b.Wheelie > 1)
        d = speed * 1.5f / maxSteer;
    else if (b.suttaa == 1 && b.input.accelFwd > 0.91f)
        d = 5 / maxSteer;
    else
        d = speed / maxSteer;
    d = engine::mathf::clamp(d, 1.0f, std::fmax(1.0f, maxSteer));
    w.collider->steerAngle = steer * (w.maxSteer / d);
}

// ---------------------------------------------------------------- frame step

void BikeBalance::handlebarAndLean(BikeControl& b, float dt, bool ground) {
    const BikeSetting& s = b.bikeSetting;
    const float steerInput = b.input.kallistusarvo;  // -1..1, tilt or stick
    steer2 = lerpAngle(steer2, -steer * s.maxSteerAngle, dt * 10);
    engine::GameObject* bar = s.bikeSteer.get();
    if (b.Wheelie > 10 && ground) {
        MotorRotation = lerpAngle(MotorRotation, steer2 * s.maxTurn, dt * 5);
        if (bar)
            bar->setLocalRotation(engine::slerp(
                bar->localRotation(),
                engine::Quat::euler(static_cast<float>(keulankulma), steerInput * -30, 0), 0.2f));
        if (b.currentwheelie) b.currentwheelie->text = engine::formatPattern(b.stunts.mytime, "#") + "m.";
    } else if (b.suttaa == 1) {
        MotorRotation = lerpAngle(MotorRotation, steer2 * s.maxTurn, dt * 5);
        if (bar) bar->setLocalRotation(b.SteerRotation * engine::Quat::euler(0, steerInput * 30, 0));
    } else if (ground) {
        MotorRotation = lerpAngle(
            MotorRotation, steer2 * s.maxTurn * 2 * engine::mathf::clamp01(b.speed / 50), dt * 5);
        float wheelSteer =
            !b.wheels.empty() && b.wheels[0].collider ? b.wheels[0].collider->steerAngle : 0.0f;
        if (bar)
            bar->setLocalRotation(b.SteerRotation * engine::Quat::euler(0, wheelSteer * 1.5f, 0));
    }
}

void BikeBalance::attitude(BikeControl& b, float dt) {
    const float roll = b.obj().eulerAngles().z;
    flipRotate = roll > 90 && roll < 270 ? 180.0f : 0.0f;
    b.Wheelie = engine::mathf::clamp(b.Wheelie, 0.0f, b.bikeSetting.maxWheelie);
    // In the air the flight step owns the attitude.
    if (b.flight.onflyy == 1) {
        b.flight.airAttitude(b);
        return;
    }
    model(b, dt);
    bodyRotation(b);
}

void BikeBalance::model(BikeControl& b, float dt) {
    const BikeInput& in = b.input;
    const BikeSetting& s = b.bikeSetting;
    const BikeGearbox& box = b.gearbox;
    const float motorRPM = b.drive.motorRPM;
    const float speed = b.speed;
    const float leanStick = in.kallistusarvo2;  // +1 pushed forward, -1 pulled back
    const float returnRate = nollalaskuri;
    const bool physicsModes12 = b.realistic == 1 || b.realistic == 2;
    float& wheelie = b.Wheelie;
    float& endo = b.Endo;

    // Throttle lift.
    if (b.suttaa == 0 && in.accelFwd > 0.1f && !box.NeutralGear &&
        ((b.shift && speed > 5 && box.automaatti == 1) ||
         (speed > 3 && motorRPM < 5190 && box.automaatti != 1 && (b.shift || wheelie > 1)))) {
        if (endo > 1) {
            endo = moveToZero(endo, s.speedWheelie2 * 2 * dt * 2.3f);
        } else if (physicsModes12) {
            if (motorRPM > 5200) {
                wheelie = moveToZero(wheelie, 2);
            } else {
                float k = b.drive.kaasulaskuri3 * box.keulintavaihekerroin * s.speedWheelie *
                          perSpeed(dt, speed);
                float t = -0.3f * leanStick * in.accelFwd;
                wheelie += leanStick > 0.7f ? k + 0.1f * t : k + t;
            }
        } else {
            float f = box.keulintavaihekerroin * (motorRPM <= 3000 ? 0.6f : 1.0f);
            float lift =
                in.accelFwd * b.drive.kaasulaskuri3 * f * s.speedWheelie * perSpeed(dt, speed);
            wheelie += leanStick > 0.7f ? lift / 10 : lift;
        }
        return;
    }

    // Stoppie: a wheelie comes down first.
    if (b.shift2 && speed > 2 && !b.brake && b.suttaa == 0) {
        if (wheelie > 1)
            wheelie = moveToZero(wheelie, s.speedWheelie * 2 * dt * 11.3f);
        else
            endo += leanStick + s.speedWheelie2 * dt / endomaara * jarrulaskuri;
        return;
    }

    // Stoppie fade.
    if (endo > 0) {
        float g;
        if (in.accelFwd > 0.05f)
            g = 5;
        else if (leanStick > 0.5f)
            g = endo > 70 && speed > 20 ? 0.1f : 0.5f;
        else if (leanStick >= -0.5f)
            g = 2;
        else
            g = 5;
        endo = moveToZero(endo, g);
        return;
    }

    // Braking drop.
    if (in.accelBack <= -0.2f) {
        float g;
        if (wheelie > 70 && speed > 20 && leanStick < -0.5f)
            g = 0.2f * returnRate;
        else if (wheelie > 50 && speed > 10)
            g = leanStick < -0.5f ? 0.5f : 2;
        else
            g = 5;
        wheelie = moveToZero(wheelie, g);
        return;
    }

    // Back to level; leaning back holds a high wheelie longer.
    const bool back = leanStick < -0.5f;
    const bool forward = leanStick > 0.5f;
    float g;
    if (b.realistic == 2) {
        if (wheelie > 90 && speed > 20 && back) {
            g = returnRate;
        } else if (wheelie > 80 && speed < 20 && back) {
            wheelie += 0.05f * returnRate * s.speedWheelie * perSpeed(dt, speed);
            return;
        } else if (wheelie > 60 && speed > 10) {
            g = forward ? 3 * returnRate : back ? returnRate : 1.2f * returnRate;
        } else {
            g = forward ? 4 * returnRate : back ? 1.5f * returnRate : 3 * returnRate;
        }
    } else if (b.realistic == 1) {
        if (wheelie > 80 && speed > 10 && back)
            g = 0.5f * returnRate;
        else if (wheelie > 60 && speed > 10)
            g = forward ? 2 * returnRate : back ? 0.5f * returnRate : returnRate;
        else
            g = forward ? 4 * returnRate : back ? returnRate : 2 * returnRate;
    } else {
        if (wheelie > 70 && speed > 10 && back)
            g = 0.5f * returnRate;
        else if (wheelie > 50 && speed > 10)
            g = forward ? 2 * returnRate : back ? 0.5f * returnRate : returnRate;
        else
            g = forward ? 2 * returnRate : back ? returnRate : 2 * returnRate;
    }
    wheelie = moveToZero(wheelie, g);
}

void BikeBalance::bodyRotation(BikeControl& b) {
    engine::GameObject& body = b.obj();
    const BikeSetting& s = b.bikeSetting;
    const float z = body.localEulerAngles().z;
    deltaRotation1 = engine::Quat::euler(-b.Wheelie, 0, flipRotate - z + MotorRotation);
    float r = flipRotate - z;
    if (b.realistic == 2) r -= 0.3f * kaantaja;
    deltaRotation2 = engine::Quat::euler(0, 0, r);
    // Not a torque: the body's roll is put back outright, so the moped cannot fall over. Set
    // on the transform rather than queued for the next step, so a placement made later in
    // this frame (a respawn, a turn at the start) is not undone by a stale rotation.
    body.setRotation(body.rotation() * deltaRotation2);
    setLocalRotation(s.MainBody, deltaRotation1);

    if (b.Wheelie == 0) {
        setLocalRotation(s.MainBody2, engine::Quat::euler(b.Endo, 0, 0));
        kaantaja = 0;
        return;
    }
    if (steer > 0.5f || steer < -0.5f)
        kaantaja += b.speed >= 50 ? 0.5f * steer : steer;
    else
        kaantaja = moveToZero(kaantaja, 3);
    setLocalRotation(s.MainBody2, engine::Quat::euler(b.Endo, 0, steer * -20));

    // Physics mode 2: a wheelie steered too long to one side falls over.
    if (b.realistic == 2 && (kaantaja > 120 || kaantaja < -120)) {
        b.Wheelie = 0;
        if (b.ismultiplayer == 1) {
            // A network ride puts the moped back in place instead.
            body.sendMessage(messages::nollaa);
            if (b.myRigidbody) {
                b.myRigidbody->setVelocity({});
                b.myRigidbody->setAngularVelocity({});
            }
            body.sendMessage(messages::nollaa);
        } else {
            b.crashes.riderCrash(b, b.speed, 0, 0);
        }
    }
}

}  // namespace game
