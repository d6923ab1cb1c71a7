// The two wheel passes of the physics step around the engine revolutions: brakes, springs,
// grip, wheel visuals and ground contact, then motor torque and the steering angle.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

constexpr float kStep = 0.02f;

engine::AudioSource* effectSound(const ObjRef& effect) {
    return effect ? effect->getComponent<engine::AudioSource>() : nullptr;
}

engine::ParticleSystem* effectParticles(const ObjRef& effect) {
    return effect ? effect->getComponentInChildren<engine::ParticleSystem>() : nullptr;
}

void setEmission(engine::ParticleSystem* ps, bool on) {
    if (ps) ps->emissionEnabled = on;
}

void playUnlessPlaying(engine::AudioSource* s) {
    if (s && !s->isPlaying()) s->play();
}

}  // namespace

void BikeControl::wheelPass1(WheelComponent& w) {
    engine::WheelCollider& wc = *w.collider;
    const size_t index = static_cast<size_t>(&w - wheels.data());
    const bool rear = w.drive;

    // 1. colliders: a crashed moped rolls on its wheel models
    wc.setEnabled(!crash);
    if (w.wheel)
        if (auto* model = w.wheel->getComponent<engine::Collider>()) model->setEnabled(crash);

    // 2. brakes, spring, grip and the torque source
    drive.brakesAndGrip(*this, w);

    // 3. wheel visuals
    ObjRef& effect = Particle[index];
    if (brake) {
        if (rear && w.wheel) w.wheel->rotate(engine::Vec3::right(), drive.motorRPM * -0.01f);
        playUnlessPlaying(effectSound(effect));
        if (rear) setEmission(effectParticles(effect), true);
    } else if (alko == 1 && w.wheel) {
        w.rotation += kStep * wc.rpm() * 360 / 60;
        w.rotation = engine::mathf::repeat(w.rotation, 360);
        w.wheel->setLocalEulerAngles({w.rotation, 0, 0});
    }

    // 4. ground contact
    engine::WheelHit hit;
    const bool hasHit = wc.getGroundHit(hit);
    wheelGround(w, hasHit && (rear || Wheelie == 0), hit);
}

void BikeControl::wheelGround(WheelComponent& w, bool touching, const engine::WheelHit& hit) {
    engine::WheelCollider& wc = *w.collider;
    const size_t index = static_cast<size_t>(&w - wheels.data());
    const bool rear = w.drive;
    ObjRef& effect = Particle[index];
    engine::Rigidbody* rb = myRigidbody.get();

    if (!touching) {
        grounded = false;
        setEmission(effectParticles(effect), false);
        if (w.axle) {
            engine::Vec3 p = w.axle->localPosition();
            w.axle->setLocalPosition({p.x, w.startPos.y - bikeWheels.setting.Distance, p.z});
        }
        bool anyDown = false;
        for (const WheelComponent& o : wheels) anyDown |= o.collider && o.collider->isGrounded();
        if (!anyDown && rb) rb->addForce({0, -10000, 0});
        return;
    }

    const std::string groundTag =
        hit.collider && hit.collider->gameObject() ? hit.collider->gameObject()->tag() : "";
    if (bikeParticles.brakeParticlePrefab && w.wheel) {
        if (!effect) {
            engine::GameObject* made = instantiate(bikeParticles.brakeParticlePrefab,
                                                   w.wheel->position(), engine::Quat::identity());
            if (made) {
                made->setName("WheelParticle");
                made->setParent(&obj());
                effect = made;
            }
        }
        pc = effectParticles(effect);
        pc2 = pc;
        if (suttaa == 1) {
            shift = false;
            stunts.burnoutWheelDistance(*this);
            if (rear) setEmission(pc2.get(), true);
            if (input.accelFwd > 0.1f) {
                if (drive.slip < 1.4f)
                    drive.slip = input.accelFwd * (0.4f + drive.kaasulaskuri3 * 0.1f);
                else
                    drive.slip = 1.4f;
            } else {
                drive.kaasulaskuri3 = 0.01f;
                drive.slip = 0.5f;
            }
        }
        engine::AudioSource* sound = effectSound(effect);
        for (const HitGround& g : bikeSetting.hitGround) {
            if (g.tag != groundTag) continue;
            if (sound) sound->clip = g.brakeSound;
            if (pc) pc->startColor = g.brakeColor;
        }
        if (rear) {
            auto skid = [&](float volume) {
                if (sound) {
                    sound->volume = volume;
                    playUnlessPlaying(sound);
                }
                setEmission(pc.get(), true);
            };
            if (input.accelBack < -0.9f && speed > 20 && Endo < 1 && Wheelie < 1 &&
                input.kallistusarvo2 < -0.5f) {
                skid(speed * 0.01f);
            } else if ((brake || std::fabs(hit.sidewaysSlip) > 0.6f) && speed > 1) {
                skid(engine::mathf::clamp01(speed / 60));
            } else if (input.accelFwd > 0 && suttaa == 1) {
                skid(drive.motorRPM * 0.0002f);
            } else if (input.accelFwd <= 0) {
                setEmission(pc.get(), false);
                if (sound) sound->volume = 0;
            }
            if (speed < 1 && drive.motorRPM < 1300) setEmission(pc.get(), false);
        }
    }

    if (w.axle && w.wheel) {
        engine::Vec3 p = w.axle->localPosition();
        const float lift = engine::dot(w.wheel->position() - hit.point, obj().up()) - wc.radius;
        const float d = bikeWheels.setting.Distance;
        const float y = engine::mathf::clamp(p.y - lift, w.startPos.y - d, w.startPos.y + d);
        w.axle->setLocalPosition({p.x, y, p.z});
    }
    if (crash && rb) rb->angularDrag = 0.1f;
    grounded = true;
    isongrass = groundTag == "Grass" ? 1 : 0;
}

void BikeControl::wheelPass2(WheelComponent& w, float torque) {
    drive.wheelTorque(*this, w, torque);
    balance.wheelSteer(*this, w);
}

}  // namespace game
