#pragma once
// The moped's engine and drive train: the effective pedal of a physics step, the throttle ramp,
// the drive and coasting push, the automatic gear choice, the engine revolutions and the torque
// they give the rear wheel, and each wheel's brakes, spring and grip. The gear changes it asks
// for go through the moped's gearbox.
#include <vector>

#include "game/riding/BikeRecords.h"

namespace game {

class BikeControl;

class BikeDriveTrain {
  public:
    float motorRPM = 0;   // engine revolutions per minute; a value above 5500 falls back to 5200
    float wantedRPM = 0;  // smoothed pedal demand: a drive wheel turning faster gets no torque
    // Effective pedal of the step: the throttle when above 0.1, else the brake (-1..0);
    // negated while rolling backwards in reverse.
    float accel = 0;
    bool Backward = false;       // reversing: set below 1 km/h, cleared in any gear but reverse
    int acc = 50;                // acceleration statistic ("arvoacc"): multiplies the drive force
    float maxkaasuarvo3 = 2;     // cap of the throttle ramp: 1.5 in physics mode 0, 5 otherwise
    // Throttle ramp: grows while the throttle is held in a wheelie, burnout or neutral; scales
    // the wheelie lift and the burnout slip.
    float kaasulaskuri3 = 0.01f;
    // Torque factor by engine revolutions, one entry per `efficiencyTableStep` revolutions.
    std::vector<float> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1,
                                       1,     0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                       0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250;  // revolutions per entry of `efficiencyTable`
    // Engine torque of the step: the shift power while the front lifts above 3 km/h, else the
    // moped's power.
    float curTorque = 100;
    float powerShift = 100;      // kept for the templates that name it; no step reads it
    float slip = 0;              // tyre grip divisor: friction stiffness is stiffness / slip
    float normalsliparvo = 0.2f; // the slip outside a burnout
    float kiekkakerroin = 1;     // factor of the free-revving rise (burnout or neutral)
    float w_rotate = 0;          // wheel spin angle kept while braking

    // Operations other parts call instead of writing the values above.
    // The throttle the rider holds (above 0.1) becomes the effective pedal at once.
    void takeThrottle(float throttle) { accel = throttle; }
    // A burnout with the throttle closed: the slip eases back toward 0.4; at its end it is 0.4.
    void easeBurnoutSlip() {
        if (slip > 0.4f) slip -= 0.05f;
    }
    void endBurnoutSlip() { slip = 0.4f; }
    // The revolutions a gear change leaves: up drops them above 4500, down raises them above
    // 1900; pulling the clutch drops them above 2000 to 1000; the nitro holds them at 5200.
    void shiftUpRevs() {
        if (motorRPM > 4500) motorRPM -= 2000;
    }
    void shiftDownRevs() {
        if (motorRPM > 1900) motorRPM += 2000;
    }
    void clutchRevs() {
        if (motorRPM > 2000) motorRPM = 1000;
    }
    void nitroRevs() { motorRPM = 5200; }
    // The throttle ramp's cap by physics mode: 1.5 in mode 0, 5 otherwise.
    void rampCapFor(int physicsMode) { maxkaasuarvo3 = physicsMode == 0 ? 1.5f : 5.0f; }

    // The throttle ramp of the step: grows while the throttle lifts a wheelie, spins a burnout
    // or revs in neutral; otherwise it drops back (less far while leaning back).
    void throttleRamp(BikeControl& b);
    // The drive push with the throttle open and the front wheel down, the coasting push (the
    // engine's revolutions) with it closed.
    void driveForce(BikeControl& b);
    // The effective pedal, the automatic gear changes and the reverse flag.
    void gearChoice(BikeControl& b);
    // The revolutions the pedal asks for, smoothed.
    void followPedal();
    // Each wheel before the revolutions: brake torque, the rear spring's squat, the grip and
    // the torque source of the step.
    void brakesAndGrip(BikeControl& b, WheelComponent& w);
    // A grounded wheel in a burnout: the slip grows with the throttle and the ramp (to 1.4);
    // with the throttle closed the ramp drops back and the slip is 0.5.
    void burnoutSlip(float throttle);
    // The engine revolutions of the step and the torque they give the drive wheel.
    float engineRevolutions(BikeControl& b);
    // The drive wheel's motor torque (or the brake at the gear's top speed).
    void wheelTorque(BikeControl& b, WheelComponent& w, float torque);
};

}  // namespace game
