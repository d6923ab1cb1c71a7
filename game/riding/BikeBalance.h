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
    float energyarvo = 100;    // wheelie energy left
    float maxenergyarvo = 100;  // wheelie energy of a full reserve (sized by the player level)
    int tarisee = 0;            // 1 while the wheelie energy is below 5: the steering shakes

    // The wheelie and stoppie angles are the balance's: they are kept on the moped as
    // `Wheelie` and `Endo` for the rest of the game to read, and other parts change them only
    // through these operations.
    // Both angles to 0: the moped is not riding.
    void level(BikeControl& b);
    // The wheelie is dropped at once (a refused gear change, a crash, a wobble).
    void dropWheelie(BikeControl& b);
    // A clutch pop throws the front up to `angle`.
    void raiseFront(BikeControl& b, float angle);
    // In the air the wheelie settles by `step` a frame.
    void lowerWheelie(BikeControl& b, float step);
    // An over-rotated stoppie falls back by `by` degrees as the crash begins.
    void lowerStoppie(BikeControl& b, float by);
    // Physics step: below speed 5 a low stoppie comes down on its own.
    void slowStoppieFade(BikeControl& b);
    // The steering value set outright (the wobble shakes it).
    void forceSteer(float value) { steer = value; }
    // In the air the flight step poses the body itself: its pitch here, no roll put back.
    void airPose(engine::Quat pitch) {
        deltaRotation1 = pitch;
        deltaRotation2 = engine::Quat::identity();
    }

    // The start-up sizes the full reserve by the player level.
    void sizeReserve(float full) { maxenergyarvo = full; }
    // Physics step: a wheelie drains the energy reserve (shown on the HUD bar; nearly empty it
    // shakes the steering); on both wheels the reserve is full again.
    void wheelieEnergy(BikeControl& b);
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
