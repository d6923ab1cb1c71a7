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

    // 2. brakes
    const bool heldStoppie = Endo > 30 && input.kallistusarvo2 > 0.5f;
    if (brake || accel < 0) {
        if (brake && accel > 0) slip = 0.4f;
        wantedRPM = 0;
        const bool stunting = Wheelie >= 1 || Endo >= 1 || flight.onflyy == 1 || suttaa == 1;
        if (speed > 10 && stunting && heldStoppie && flight.onflyy == 0)
            wc.brakeTorque = 1000;
        else
            wc.brakeTorque = -accel * bikeSetting.brakePower;
        w.rotation = w_rotate;
    } else {
        if (!heldStoppie) wc.brakeTorque = accel == 0 ? 3000.0f : 0.0f;
        w_rotate = w.rotation;
        if (suttaa != 1) slip = normalsliparvo;
    }
    // A pedal past full (a stray input) would turn the brake into a drive; a brake only holds.
    if (wc.brakeTorque < 0) wc.brakeTorque = 0;

    // 3. spring: the rear squats under throttle
    if (rear) {
        engine::JointSpring s = wc.suspensionSpring;
        s.targetPosition = accel > 0.1f && !gearbox.NeutralGear ? 1.0f : 0.8f;
        wc.suspensionSpring = s;
    }

    // 4. grip
    const float stiffness = slip != 0 ? bikeSetting.stiffness / slip : bikeSetting.stiffness;
    if (suttaa == 1 || input.accelFwd > 0.8f) {
        if (rear) {
            if (accel == -1) wc.forwardFriction.stiffness = stiffness;
            wc.sidewaysFriction.stiffness = stiffness;
        }
    } else {
        wc.forwardFriction.stiffness = stiffness;
        wc.sidewaysFriction.stiffness = stiffness;
    }

    // 5. torque source
    curTorque = shift && speed > 3 ? bikeSetting.shiftPower : bikeSetting.bikePower;

    // 6. wheel visuals
    ObjRef& effect = Particle[index];
    if (brake) {
        if (rear && w.wheel) w.wheel->rotate(engine::Vec3::right(), motorRPM * -0.01f);
        playUnlessPlaying(effectSound(effect));
        if (rear) setEmission(effectParticles(effect), true);
    } else if (alko == 1 && w.wheel) {
        w.rotation += kStep * wc.rpm() * 360 / 60;
        w.rotation = engine::mathf::repeat(w.rotation, 360);
        w.wheel->setLocalEulerAngles({w.rotation, 0, 0});
    }

    // 7. ground contact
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
            burnoutWheelDistance();
            if (rear) setEmission(pc2.get(), true);
            if (input.accelFwd > 0.1f) {
                if (slip < 1.4f)
                    slip = input.accelFwd * (0.4f + kaasulaskuri3 * 0.1f);
                else
                    slip = 1.4f;
            } else {
                kaasulaskuri3 = 0.01f;
                slip = 0.5f;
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
                skid(motorRPM * 0.0002f);
            } else if (input.accelFwd <= 0) {
                setEmission(pc.get(), false);
                if (sound) sound->volume = 0;
            }
            if (speed < 1 && motorRPM < 1300) setEmission(pc.get(), false);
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

float BikeControl::engineRevolutions() {
    const bool freeRevving = suttaa == 1 || gearbox.NeutralGear;
    const float g = gearbox.currentGear >= 0 && gearbox.currentGear < static_cast<int>(bikeSetting.gears.size())
                        ? bikeSetting.gears[static_cast<size_t>(gearbox.currentGear)]
                        : 0.0f;
    if (freeRevving) {
        if (accel > 0)
            motorRPM += input.accelFwd * 100 * kiekkakerroin;
        else if (motorRPM > 2500)
            motorRPM -= 100;
        else if (motorRPM > 1000)
            motorRPM -= 30;
    } else if (speed > 1 && input.accelFwd > 0) {
        motorRPM += g * (0.6f + 0.6f * input.accelFwd) * 7.01f;
    } else if (speed > 5 && motorRPM > 1000) {
        motorRPM -= input.accelBack == 0 ? 30.0f : 100.0f;
    } else {
        motorRPM = bikeSetting.idleRPM;
    }
    if (motorRPM > 5500) motorRPM = 5200;
    const int last = static_cast<int>(efficiencyTable.size()) - 1;
    if (last < 0 || efficiencyTableStep == 0) return 0;
    const int index =
        engine::mathf::clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0, last);
    return curTorque * g * efficiencyTable[static_cast<size_t>(index)];
}

void BikeControl::wheelPass2(WheelComponent& w, float torque) {
    engine::WheelCollider& wc = *w.collider;
    if (w.drive) {
        if (std::fabs(wc.rpm()) > std::fabs(wantedRPM)) {
            wc.motorTorque = 0;
        } else if (brake || accel == 0 || gearbox.NeutralGear) {
            wc.motorTorque = 0;
        } else if ((gearbox.currentGear > 0 && speed < bikeSetting.LimitForwardSpeed) ||
                   (gearbox.currentGear == 0 && speed < bikeSetting.LimitBackwardSpeed)) {
            wc.motorTorque = torque + 0.9f * wc.motorTorque;
        } else {
            wc.motorTorque = 0;
            wc.brakeTorque = 2000;
        }
    }
    const float maxSteer = bikeSetting.maxSteerAngle;
    float d;
    if (Wheelie > 1 && onkoisopyora == 1)
        d = speed * 2 / maxSteer;
    else if (Wheelie > 1 && onkoisopyora != 0)
        d = speed * 2.5f / maxSteer;
    else if (Wheelie > 1)
        d = speed * 1.5f / maxSteer;
    else if (suttaa == 1 && input.accelFwd > 0.91f)
        d = 5 / maxSteer;
    else
        d = speed / maxSteer;
    d = engine::mathf::clamp(d, 1.0f, std::fmax(1.0f, maxSteer));
    wc.steerAngle = steer * (w.maxSteer / d);
}

}  // namespace game
