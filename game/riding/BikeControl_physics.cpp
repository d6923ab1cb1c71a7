// The physics step in its fixed order, as calls to the moped's parts: the drive train
// (BikeDriveTrain), the balance's rates and steering (BikeBalance), the stunt scoring
// (BikeStunts) and the over-rotation crashes (BikeControl_crash.cpp) each have their places.
// Steps read what later steps of the previous physics step left (accel, speed, grounded).
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// Halfway between two points along the arc between them (directions turn, lengths blend).
engine::Vec3 slerpPoint(engine::Vec3 a, engine::Vec3 b, float t) {
    const float la = a.length(), lb = b.length();
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const engine::Vec3 da = a * (1 / la), db = b * (1 / lb);
    const float cosw = engine::mathf::clamp(engine::dot(da, db), -1.0f, 1.0f);
    const float w = std::acos(cosw);
    engine::Vec3 dir;
    if (w < 1e-4f)
        dir = (da + (db - da) * t).normalized();
    else
        dir = (da * std::sin((1 - t) * w) + db * std::sin(t * w)) * (1 / std::sin(w));
    return dir * (la + (lb - la) * t);
}

}  // namespace

void BikeControl::fixedUpdate() {
    if (ready != 1) return;
    engine::Rigidbody* rb = myRigidbody.get();

    // 1. nitro push
    if (boostnitro == 1 && drive.accel > 0 && flight.onflyy == 0 && speed < 200 && rb) {
        rb->addRelativeForce({0, 0, 30000});
        drive.nitroRevs();
    }
    stunts.trickPose(*this);
    effects.brakeLight(*this);
    drive.throttleRamp(*this);
    stunts.spinScoring(*this);
    if (flight.onflyy == 1) obj().rotate(engine::Vec3::up(), input.kallistusarvo * 5);
    if ((flight.pyorii == 1 || flight.pyorii == -1) && ready == 1)
        obj().rotate(engine::Vec3::right(), input.kallistusarvo2 * 5);
    balance.riseValues(*this);
    riderPose();
    stunts.burnoutEnd(*this);
    balance.smoothSteering(*this, time().time);
    if (brake && (input.kallistusarvo < -0.2f || input.kallistusarvo > 0.2f) && rb)
        rb->addTorque({0, input.kallistusarvo * 30000, 0});
    if (suttaa == 1 && speed > 3 && gearbox.automaatti == 0) tarkastanopeus();
    stunts.burnoutDistance(*this);
    balance.slowStoppieFade(*this);
    stunts.stoppieScoring(*this);
    crashes.pauseGuard(*this);
    drive.driveForce(*this);
    if (rb) speed = rb->velocity().length() * 3;
    crashes.stoppieOverRotation(*this);
    stunts.plateScrape(*this);
    crashes.wheelieOverRotation(*this);
    wheelieEnergy();
    stunts.wheelieScoring(*this);
    centreOfMass();
    drive.gearChoice(*this);
    drive.followPedal();
    for (WheelComponent& w : wheels) wheelPass1(w);
    const float torque = drive.engineRevolutions(*this);
    for (WheelComponent& w : wheels) wheelPass2(w, torque);
    effects.enginePitch(*this);
}

void BikeControl::activatenos() {
    bikeSetting.LimitForwardSpeed += 50;
}

void BikeControl::riderPose() {
    if (crashes.kaatui == 1) {
        if (bikeSetting.MainBody && bikeSetting.MainBody2) {
            engine::Vec3 a = bikeSetting.MainBody2->localEulerAngles();
            bikeSetting.MainBody->setLocalEulerAngles(a + (engine::Vec3{} - a) * 0.1f);
            engine::Vec3 b = bikeSetting.MainBody2->localEulerAngles();
            bikeSetting.MainBody2->setLocalEulerAngles(b + (engine::Vec3{0, 0, 90} - b) * 0.1f);
        }
        return;
    }
    engine::GameObject* rider = bikeSetting.bikerMan.get();
    if (!rider) return;
    if (randomstunt >= 0 && randomstunt <= 2) {
        const float h = randomstunt == 2 ? 0.2f : 0.0f;
        const engine::Vec3 target{alkupaikka.x + input.kallistusarvo * 0.03f, alkupaikka.y + h,
                                  alkupaikka.z + 0.03f + input.kallistusarvo2 * 0.1f};
        rider->setLocalPosition(slerpPoint(rider->localPosition(), target, 0.5f));
    }
    if (randomstunt != 4) {
        const engine::Quat target =
            engine::Quat::euler(alkusuunta.x + Wheelie * 0.02f - 10, alkusuunta.y, alkusuunta.z);
        rider->setLocalRotation(engine::slerp(rider->localRotation(), target, 0.5f));
    }
}

void BikeControl::wheelieEnergy() {
    auto* slider = energyslider ? energyslider->getComponent<engine::Slider>() : nullptr;
    engine::GameObject* shown =
        energyparent && energyparent->childCount() > 0 ? energyparent->child(0) : nullptr;
    if (Wheelie > 1 && ready == 1) {
        if (shown) shown->setActive(true);
        energyarvo -= 0.2f;
        if (slider) slider->setValue(energyarvo);
        auto* mark = enerkiamerkki ? enerkiamerkki->getComponent<engine::Image>() : nullptr;
        if (energyarvo < 5) {
            tarisee = 1;
            if (mark) mark->sprite = noenergyleft;
        } else {
            tarisee = 0;
            if (mark) mark->sprite = energyy;
        }
    } else {
        if (shown) shown->setActive(false);
        energyarvo = maxenergyarvo;
        if (slider) slider->setValue(energyarvo);
        tarisee = 0;
    }
}

void BikeControl::centreOfMass() {
    engine::Rigidbody* rb = myRigidbody.get();
    if (!rb) return;
    if (crash) {
        rb->constraints = engine::RigidbodyConstraints::None;
        rb->setCenterOfMass({11, 11, 111});
    } else {
        rb->setCenterOfMass(bikeSetting.shiftCentre);
    }
}

}  // namespace game
