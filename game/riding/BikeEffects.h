#pragma once
// What the moped shows and sounds while it rides: the engine's pitch, the brake light, the
// wheels' spin, and each wheel's brake and skid effect (its sound and particles, coloured by
// the ground under it).
#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/riding/BikeRecords.h"

namespace game {

class BikeControl;

class BikeEffects {
  public:
    BikeSounds bikeSounds;        // engine loops, crash and gear-change sources of the template
    float lowPitch = 0;           // engine sound pitch range, set by the engine-sound bridge
    float highPitch = 0;
    BikeParticles bikeParticles;  // the template of each wheel's brake and skid effect
    std::array<ObjRef, 4> Particle{};  // each wheel's effect object, made on first ground contact
    engine::Ref<engine::ParticleSystem> pc;   // the skid particles of the wheel in hand
    engine::Ref<engine::ParticleSystem> pc2;
    int onkojarruvalo = 0;        // 1 when the fitted rear carries a brake light
    engine::Ref<engine::Light> jarruvalo;  // the brake light
    int ledivalo = 0;             // 1 for an LED brake light: it flashes while braking
    int onoff = 0;                // the LED light's flash phase

    // Physics step: the engine sound's pitch follows the revolutions.
    void enginePitch(BikeControl& b);
    // Physics step: the brake light glows (or flashes) while braking or standing.
    void brakeLight(BikeControl& b);
    // No brake light until a fitted rear with one says so.
    void noBrakeLight() { onkojarruvalo = 0; }
    // Wheel pass: a braked rear wheel spins with the engine and its effect sounds; otherwise
    // the wheel model turns with its collider.
    void wheelSpin(BikeControl& b, WheelComponent& w, size_t index);
    // Wheel pass: a wheel off the ground shows no effect.
    void wheelUp(size_t index);
    // Wheel pass on the ground: the wheel's effect object (made at the wheel the first time);
    // false when the moped has no effect template.
    bool wheelEffect(BikeControl& b, WheelComponent& w, size_t index);
    // Emission of the skid particles in hand.
    void skidParticles(bool on);
    // Wheel pass on the ground: the ground's sound and colour, and the rear wheel's skid by
    // brake, slide, burnout or throttle.
    void groundSkid(BikeControl& b, WheelComponent& w, size_t index, const engine::WheelHit& hit,
                    const std::string& groundTag);
};

}  // namespace game
