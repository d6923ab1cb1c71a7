#pragma once
// What the rider asks of the moped, as one value: the ride camera's input router composes it
// from the controls and hands it over whole with BikeControl::setInput, once a frame after
// reading the sticks, tilt or gamepad, and at once with a button press. The moped's steps only
// read it, so a physics step sees the whole input as it was handed over.

namespace game {

struct BikeInput {
    float accelFwd = 0;         // throttle 0..1; the pause menu sets it to 0
    float accelBack = 0;        // brake -1..0, -1 a full brake
    float kallistusarvo = 0;    // steering -1..1 (stick, or tilt x 2 when tilt steering is on)
    float kallistusarvo2 = 0;   // lean: the second stick's vertical axis, +1 pushed, -1 pulled
    int jarrutti = 0;           // braking: 1 from a full brake until the throttle is given
    int painaajarruanyttt = 0;  // 1 while the brake is held below -0.9 (a full brake)
    int painaatakajarrua = 0;   // 1 while the rear-brake button is held
    bool brake2 = false;        // the handbrake button is held
    int nojaataakse = 0;        // 1 while the lean-back button is held
};

}  // namespace game
