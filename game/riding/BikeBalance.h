#pragma once
// The moped's balance, lean and steering. The wheelie and stoppie are not attitudes of the rigid
// body but two angles of the moped (`Wheelie`, `Endo`) raised and lowered here from throttle,
// brake, lean, speed, revolutions and the physics mode, and shown by pitching the body
// transforms; the body itself stays on its wheels with its roll forced back every grounded
// frame. The physics step leaves the rates the model uses (return rate, stoppie factor, the
// smoothed steering); the frame step turns the handlebar and leans the body.
#include "engine/math/quat.h"
#include "game/riding/BikeRecords.h"

namespace game {

class BikeControl;

class BikeBalance {
  public:
    float steer = 0;           // smoothed steering value that turns the front wheel (-1..1)
    float kaantymisarvo = 0.1f;  // steering smoothing factor of the physics step
    float steer2 = 0;          // smoothed steering angle of the frame step, in degrees
    float MotorRotation = 0;   // visual lean angle of the body
    float kaantaja = 0;        // roll sum of physics mode 2: a wheelie steered past 120 falls
    float flipRotate = 0;      // roll reference: 180 while the moped lies upside down, else 0
    int keulankulma = -24;     // handlebar pitch shown during a wheelie
    float endomaara = 1;       // stoppie divisor (a model template may set it)
    engine::Quat deltaRotation1{0, 0, 0, 0};  // the body's pitch, lean and roll of the frame
    engine::Quat deltaRotation2{0, 0, 0, 0};  // the roll put back on the rigid body
    float nollalaskuri = 0;    // return rate of the wheelie (set each physics step)
    float jarrulaskuri = 0;    // stoppie growth factor (set each physics step)

    // Physics step: the return rate and stoppie factor from throttle, brake, lean and angle.
    void riseValues(BikeControl& b);
    // Physics step: the steering value follows the input (shaking with no energy left).
    void smoothSteering(BikeControl& b, double levelTime);
    // Physics step: the front wheel's steering angle (less in a wheelie, with big wheels less).
    void wheelSteer(BikeControl& b, WheelComponent& w) const;

    // Frame step: the handlebar and the body lean (`ground`: on the ground as the frame began).
    void handlebarAndLean(BikeControl& b, float dt, bool ground);
    // Frame step: the roll reference and the attitude (air, or the balance model on the ground).
    void attitude(BikeControl& b, float dt);
    // The wheelie and stoppie angles of one grounded frame (the balance model by physics mode).
    void model(BikeControl& b, float dt);
    // Shows the angles on the body transforms and forces the roll back (grounded frames).
    void bodyRotation(BikeControl& b);
};

}  // namespace game
