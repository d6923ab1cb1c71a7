/*
 * Spawns, moves and ages particles, and works out the size and colour each has at its age.
 * update() hands the frame time to simulate(), which ages and drops live particles before it emits
 * new ones at the set rate. Timed emission, emit() and emitAt() all end in spawn(), which holds
 * the particle limit and draws its variations from the system's own random state.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/time.h"

namespace engine {

float ParticleSystem::rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits over 2^24 give a value from 0 to just below 1, which a float holds exactly.
    return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::start() {
    // Objects with different serials get different sequences, so like systems do not emit in step.
    rng_ ^= gameObject()->serial() * 0x2545f4914f6cdd1dull;
    // An earlier play() has already set started_, so a stop() made before start() is not undone
    // here.
    if (playOnAwake && !started_) play();
    started_ = true;
}

void ParticleSystem::play() {
    started_ = true;
    // Resuming from pause keeps the cycle's time, because pause() leaves playing_ set.
    if (!playing_) cycleTime_ = 0;
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::pause() {
    paused_ = true;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::emitAt(Vec3 position, Vec3 dir, int count) {
    // Particles of a system that moves with its object are kept in its own space.
    Vec3 at = worldSpace ? position : position - obj().position();
    for (int i = 0; i < count; ++i) spawn(at, dir, true);
}

void ParticleSystem::spawnOne() {
    spawn(worldSpace ? obj().position() : Vec3{}, direction, false);
}

void ParticleSystem::spawn(Vec3 position, Vec3 dirIn, bool axisInWorld) {
    // At the limit the request is dropped, not queued.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A direction inside the cone about the axis.
    Vec3 axis = dirIn.sqrLength() > 0 ? dirIn.normalized() : Vec3::up();
    // Near the vertical, the cross product with up shrinks toward zero, so right is used instead,
    // as for the default direction (0, 1, 0).
    Vec3 side = std::fabs(axis.y) < 0.9f ? cross(axis, Vec3::up()).normalized()
                                         : cross(axis, Vec3::right()).normalized();
    Vec3 side2 = cross(axis, side);
    // The square root spreads particles over the cone's width instead of crowding the axis: a draw
    // of 0.25 gives half of coneAngle.
    float ang = coneAngle * 3.14159265f / 180.0f * std::sqrt(rand01());
    float turn = rand01() * 6.2831853f;
    Vec3 d =
        axis * std::cos(ang) + (side * std::cos(turn) + side2 * std::sin(turn)) * std::sin(ang);
    // Only an object-space axis needs turning, and only when the particles live in world space.
    if (!axisInWorld && worldSpace) d = obj().transformDirection(d);
    const float k = std::clamp(spread, 0.0f, 1.0f);
    // A spread of 0.2 gives factors from 0.8 to 1.2; a spread of 0 uses no random draw.
    auto vary = [&] { return k > 0 ? 1 + k * (2 * rand01() - 1) : 1.0f; };
    Particle p;
    p.position = position;
    p.velocity = d * (startSpeed * vary());
    p.color = startColor;
    p.size = startSize * vary();
    p.age = 0;
    // The minimum keeps the age / lifetime divisions from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime * vary());
    particles_.push_back(p);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Linear in age: size 0.2 with sizeOverLifetime 3 is 0.4 at half life.
    return p.size * (1 + (sizeOverLifetime - 1) * t);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = p.color;
    if (colorOverLifetime)
        c = {c.r + (endColor.r - c.r) * t, c.g + (endColor.g - c.g) * t,
             c.b + (endColor.b - c.b) * t, c.a + (endColor.a - c.a) * t};
    // Fading multiplies the already blended alpha: 0.75 at half life becomes 0.375.
    if (fadeOut) c.a *= 1 - t;
    return c;
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Dropping the dead before emitting frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!isEmitting()) return;
    cycleTime_ += dt;
    // Ends emission only; live particles keep moving on later calls.
    if (!looping && cycleTime_ > duration) {
        playing_ = false;
        return;
    }
    // Carries fractions between frames: 10 a second at 0.016 s adds 0.16, so the seventh frame
    // reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
}

void ParticleSystem::update() {
    simulate(time().deltaTime);
}

REGISTER_COMPONENT(ParticleSystem) {
    REGISTER_FIELD(playOnAwake);
    REGISTER_FIELD(looping);
    REGISTER_FIELD(duration);
    c.field("emission", &ParticleSystem::emissionEnabled);
    REGISTER_FIELD(rateOverTime);
    REGISTER_FIELD(startLifetime);
    REGISTER_FIELD(startSpeed);
    REGISTER_FIELD(startSize);
    REGISTER_FIELD(startColor);
    REGISTER_FIELD(gravity);
    REGISTER_FIELD(coneAngle);
    REGISTER_FIELD(direction);
    REGISTER_FIELD(maxParticles);
    REGISTER_FIELD(worldSpace);
    REGISTER_FIELD(fadeOut);
    REGISTER_FIELD(texture);
    REGISTER_FIELD(spread);
    REGISTER_FIELD(sizeOverLifetime);
    REGISTER_FIELD(colorOverLifetime);
    REGISTER_FIELD(endColor);
    REGISTER_FIELD(additive);
    REGISTER_FIELD(stretch);
    c.method("play", &ParticleSystem::play);
    c.method("stop", &ParticleSystem::stop);
    c.method("clear", &ParticleSystem::clear);
    c.method("emit", &ParticleSystem::emit);
}

}  // namespace engine
