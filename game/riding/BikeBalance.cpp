#include "game/riding/BikeBalance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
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

// How fast the wheelie's return rate grows a physics step with the throttle closed, by the
// wheelie angle, {upright, leaning back}: physics mode 0, then modes 1 and 2.
struct RiseSteps {
    float above90[2];
    float above70[2];
    float lower[2];
};
constexpr RiseSteps kRiseSteps[2] = {
    {{0.005f, 0.001f}, {0.01f, 0.005f}, {0.03f, 0.02f}},
    {{0.01f, 0.05f}, {0.02f, 0.01f}, {0.3f, 0.1f}},
};

// A released wheelie's way back to level by physics mode: multiples of the return rate, each
// {leaning forward, leaning back, upright}.
struct LevelReturn {
    float highWheelie;  // leaning back above this angle and above `highSpeed`: `highRate`
    float highSpeed;
    float highRate;
    float holdWheelie;  // leaning back above this angle below `highSpeed`: the front keeps rising
    float midWheelie;   // above this angle and above speed 10: `mid`
    float mid[3];
    float low[3];  // below
};
constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr LevelReturn kLevelReturn[3] = {
    {70, 10, 0.5f, kNever, 50, {2, 0.5f, 1}, {2, 1, 2}},
    {80, 10, 0.5f, kNever, 60, {2, 0.5f, 1}, {4, 1, 2}},
    {90, 20, 1, 80, 60, {3, 1, 1.2f}, {4, 1.5f, 3}},
};

void setLocalRotation(const ObjRef& o, engine::Quat q) {
    if (engine::GameObject* g = o.get()) g->setLocalRotation(q);
}

}  // namespace

// ---------------------------------------------------------------- the angles' owner

void BikeBalance::level(BikeControl& b) {
    b.Wheelie = 0;
    b.Endo = 0;
}

void BikeBalance::dropWheelie(BikeControl& b) {
    b.Wheelie = 0;
}

void BikeBalance::raiseFront(BikeControl& b, float angle) {
    b.Wheelie = angle;
}

void BikeBalance::lowerWheelie(BikeControl& b, float step) {
    b.Wheelie = moveToZero(b.Wheelie, step);
}

void BikeBalance::lowerStoppie(BikeControl& b, float by) {
    b.Endo -= by;
}

void BikeBalance::slowStoppieFade(BikeControl& b) {
    constexpr float kStep = 0.02f;  // game seconds of a physics step, as the rate assumes
    if (b.speed < 5 && b.Endo > 1 && b.Endo < 80)
        b.Endo = engine::mathf::moveTowards(b.Endo, 0, b.bikeSetting.speedWheelie2 * kStep * 3);
}

// ---------------------------------------------------------------- physics step

void BikeBalance::wheelieEnergy(BikeControl& b) {
    auto* slider = b.energyslider ? b.energyslider->getComponent<engine::Slider>() : nullptr;
    engine::GameObject* shown =
        b.energyparent && b.energyparent->childCount() > 0 ? b.energyparent->child(0) : nullptr;
    if (b.Wheelie > 1 && b.ready == 1) {
        if (shown) shown->setActive(true);
        energyarvo -= 0.2f;
        if (slider) slider->setValue(energyarvo);
        auto* mark = b.enerkiamerkki ? b.enerkiamerkki->getComponent<engine::Image>() : nullptr;
        if (energyarvo < 5) {
            tarisee = 1;
            if (mark) mark->sprite = b.noenergyleft;
        } else {
            tarisee = 0;
            if (mark) mark->sprite = b.energyy;
        }
    } else {
        if (shown) shown->setActive(false);
        energyarvo = maxenergyarvo;
        if (slider) slider->setValue(energyarvo);
        tarisee = 0;
    }
}

void BikeBalance::riseValues(BikeControl& b) {
    const BikeInput& in = b.input;
    const float wheelie = b.Wheelie;
    const bool leanBack = in.kallistusarvo2 < -0.5f;
    if (in.accelFwd > 0.1f) {
        jarrulaskuri = 1;
        nollalaskuri = wheelie > 80 ? 0.05f : wheelie > 40 ? 0.1f : leanBack ? 0.5f : 2.0f;
    } else if (in.accelFwd < 0.1f) {
        const RiseSteps& r = kRiseSteps[b.realistic != 0 ? 1 : 0];
        const float* steps = wheelie > 90 ? r.above90 : wheelie > 70 ? r.above70 : r.lower;
        const float inc = steps[leanBack ? 1 : 0];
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
    if (b.Wheelie > 0 && tarisee != 0) {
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
    const LevelReturn& r = kLevelReturn[physicsModes12 ? b.realistic : 0];
    const bool back = leanStick < -0.5f;
    const bool forward = leanStick > 0.5f;
    auto byLean = [&](const float(&rates)[3]) {
        return forward ? rates[0] : back ? rates[1] : rates[2];
    };
    float g;
    if (wheelie > r.highWheelie && speed > r.highSpeed && back) {
        g = r.highRate * returnRate;
    } else if (wheelie > r.holdWheelie && speed < r.highSpeed && back) {
        wheelie += 0.05f * returnRate * s.speedWheelie * perSpeed(dt, speed);
        return;
    } else if (wheelie > r.midWheelie && speed > 10) {
        g = byLean(r.mid) * returnRate;
    } else {
        g = byLean(r.low) * returnRate;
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
