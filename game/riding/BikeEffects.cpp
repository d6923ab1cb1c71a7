/*
 * Derives the engine's pitch, the brake light, the wheels' visible spin and the skid sound and
 * particles from the ride's state. For a wheel, wheelSpin runs first; one without contact then
 * goes to wheelUp, while a touching one goes through wheelEffect. That call must precede
 * skidParticles and groundSkid, since it points the shared `pc` and `pc2` at the current wheel's
 * particles.
 */
#include "game/riding/BikeEffects.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

constexpr float kStep = 0.02f;  // game seconds of a physics step

engine::AudioSource* effectSound(const ObjRef& effect) {
    return effect ? effect->getComponent<engine::AudioSource>() : nullptr;
}

engine::ParticleSystem* effectParticles(const ObjRef& effect) {
    return effect ? effect->getComponentInChildren<engine::ParticleSystem>() : nullptr;
}

void setEmission(engine::ParticleSystem* ps, bool on) {
    if (ps) ps->emissionEnabled = on;
}

// Called from step to step, so a sound already running must not start again from its beginning.
void playUnlessPlaying(engine::AudioSource* s) {
    if (s && !s->isPlaying()) s->play();
}

}  // namespace

void BikeEffects::enginePitch(BikeControl& b) {
    auto* source = b.getComponent<engine::AudioSource>();
    if (!source) return;
    const BikeSetting& s = b.bikeSetting;
    const float range = s.shiftUpRPM - s.idleRPM;
    if (range == 0) return;
    // Idle gives pitch 1 and the shift-up point 2: with idle at 1000 and shift-up at 5000, 3000
    // rpm gives 1.5. Below idle it stays at 1.
    source->pitch = engine::mathf::clamp(1 + (b.drive.motorRPM - s.idleRPM) / range, 1.0f, 10.0f);
}

void BikeEffects::brakeLight(BikeControl& b) {
    if (onkojarruvalo != 1 || !jarruvalo) return;
    engine::Light& light = *jarruvalo;
    const bool braking = b.drive.accel < 0;
    // Standing still lights the lamp as well, without the brake.
    if (braking || b.speed < 1) {
        // `onoff` alternates under a held brake, switching the intensity between 2 and 0; standing
        // unbraked gives a steady 0.5.
        if (ledivalo != 0) {
            // A held brake flashes the LED light from step to step.
            if (onoff == 1) {
                if (braking) {
                    onoff = 0;
                    light.intensity = 2;
                } else {
                    light.intensity = 0.5f;
                }
            } else if (onoff == 0) {
                if (braking) {
                    onoff = 1;
                    light.intensity = 0;
                } else {
                    light.intensity = 0.5f;
                }
            } else {
                light.intensity = 0.5f;
            }
        } else {
            // Closes a tenth of the gap per step: from 0 to 0.8, then 1.52, nearing 8. The release
            // below fades the same way for both kinds of light.
            light.intensity += (8 - light.intensity) * 0.1f;
        }
    } else {
        light.intensity += (0 - light.intensity) * 0.1f;
    }
}

void BikeEffects::wheelSpin(BikeControl& b, WheelComponent& w, size_t index) {
    const ObjRef& effect = Particle[index];
    if (b.brake) {
        // Turns the visual directly and leaves `w.rotation` as it was; 3000 rpm means 30 degrees
        // backwards per step.
        if (w.drive && w.wheel) w.wheel->rotate(engine::Vec3::right(), b.drive.motorRPM * -0.01f);
        playUnlessPlaying(effectSound(effect));
        if (w.drive) setEmission(effectParticles(effect), true);
    } else if (b.alko == 1 && w.wheel) {
        // Revolutions per minute become degrees: 500 rpm turn the wheel 60 degrees in a step.
        // Wrapping at 360 keeps the angle from growing.
        w.rotation += kStep * w.collider->rpm() * 360 / 60;
        w.rotation = engine::mathf::repeat(w.rotation, 360);
        w.wheel->setLocalEulerAngles({w.rotation, 0, 0});
    }
}

void BikeEffects::wheelUp(size_t index) {
    setEmission(effectParticles(Particle[index]), false);
}

bool BikeEffects::wheelEffect(BikeControl& b, WheelComponent& w, size_t index) {
    if (!bikeParticles.brakeParticlePrefab || !w.wheel) return false;
    ObjRef& effect = Particle[index];
    // Made at the first contact and reused; if creation fails, the slot stays empty and the next
    // contact tries again.
    if (!effect) {
        engine::GameObject* made = b.instantiate(bikeParticles.brakeParticlePrefab,
                                                 w.wheel->position(), engine::Quat::identity());
        if (made) {
            made->setName("WheelParticle");
            // As a child of the moped, the effect travels with it.
            made->setParent(&b.obj());
            effect = made;
        }
    }
    pc = effectParticles(effect);
    pc2 = pc;
    return true;
}

void BikeEffects::skidParticles(bool on) {
    setEmission(pc2.get(), on);
}

void BikeEffects::groundSkid(BikeControl& b, WheelComponent& w, size_t index,
                             const engine::WheelHit& hit, const std::string& groundTag) {
    engine::AudioSource* sound = effectSound(Particle[index]);
    // Sound and colour follow the ground under either wheel, and a later entry with the same tag
    // overrides an earlier one.
    for (const HitGround& g : b.bikeSetting.hitGround) {
        if (g.tag != groundTag) continue;
        if (sound) sound->clip = g.brakeSound;
        if (pc) pc->startColor = g.brakeColor;
    }
    if (!w.drive) return;
    const BikeInput& in = b.input;
    const float speed = b.speed;
    auto skid = [&](float volume) {
        if (sound) {
            sound->volume = volume;
            playUnlessPlaying(sound);
        }
        setEmission(pc.get(), true);
    };
    // Hard braking while leaning back comes first and scales by speed: 60 gives volume 0.6. The
    // next case gives 30 a volume of 0.5 and is full from 60.
    if (in.accelBack < -0.9f && speed > 20 && b.Endo < 1 && b.Wheelie < 1 &&
        in.kallistusarvo2 < -0.5f) {
        skid(speed * 0.01f);
    } else if ((b.brake || std::fabs(hit.sidewaysSlip) > 0.6f) && speed > 1) {
        skid(engine::mathf::clamp01(speed / 60));
    } else if (in.accelFwd > 0 && b.suttaa == 1) {
        skid(b.drive.motorRPM * 0.0002f);
    } else if (in.accelFwd <= 0) {
        // Reached with the throttle closed; an open throttle without a skid or burnout leaves
        // sound and particles unchanged.
        setEmission(pc.get(), false);
        if (sound) sound->volume = 0;
    }
    // Comes last so that standing at low revolutions stops the particles whichever case ran.
    if (speed < 1 && b.drive.motorRPM < 1300) setEmission(pc.get(), false);
}

}  // namespace game
