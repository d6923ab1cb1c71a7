#pragma once
// Particles simulated on the CPU and drawn as camera-facing quads: a cone of emission along
// `direction` (object space), start colour, size, speed and lifetime, gravity, fading out.
// Emission can be switched off while live particles finish; stop() ends emission too,
// clear() drops the live ones. Its own random source keeps the game's draws untouched.
// Over its life a particle can grow or shrink (`sizeOverLifetime`, its end size as a share of
// its start), turn toward `endColor`, and be drawn added to the light behind it (flames,
// sparks) or stretched along its path (sparks). emitAt() sends a burst from a given place, as
// where a moped's body scrapes the road.
#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    struct Particle {
        Vec3 position, velocity;
        Color color;
        float size, age, lifetime;
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;  // seconds of emission per cycle
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles a second
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor = Color::white();
    float gravity = 0;  // metres per second squared, downward
    float coneAngle = 25;
    Vec3 direction{0, 1, 0};
    int maxParticles = 500;
    bool worldSpace = true;  // false: particles move with the object
    bool fadeOut = true;
    Asset<Texture> texture;  // null: soft round dots
    float spread = 0;             // 0..1: each particle's speed, size and life vary this much
    float sizeOverLifetime = 1;   // the end size as a share of the start size
    bool colorOverLifetime = false;
    Color endColor = Color::white();  // reached at the end of life when colorOverLifetime
    bool additive = false;        // drawn as light added to what is behind
    float stretch = 0;            // seconds of travel each particle is drawn as a streak over

    void play();
    void stop();   // no more emission; live particles finish
    void pause();  // freezes
    void clear();
    void emit(int count);
    // `count` particles from `position` (world space) in a cone about `direction` (world).
    void emitAt(Vec3 position, Vec3 direction, int count);
    // A particle's size and colour at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void start() override;
    void update() override;
    void simulate(float dt);

  private:
    float rand01();
    void spawnOne();
    void spawn(Vec3 position, Vec3 axis, bool axisInWorld);
    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false, started_ = false;
    float emitDebt_ = 0, cycleTime_ = 0;
    uint64_t rng_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace engine
