// The physics step in its fixed order, as calls to the moped's parts: the drive train
// (BikeDriveTrain), the balance's rates, steering and wheelie energy (BikeBalance), the
// chassis's rider pose and centre of mass (BikeChassis), the stunt scoring (BikeStunts), the
// over-rotation crashes (BikeCrash) and the wheel passes (BikeControl_wheels.cpp). Steps read
// what later steps of the previous physics step left (accel, speed, grounded).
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
    chassis.riderPose(*this);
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
    balance.wheelieEnergy(*this);
    stunts.wheelieScoring(*this);
    chassis.centreOfMass(*this);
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

}  // namespace game
