#pragma once
// The exhaust's puffs: while the moped it belongs to is out on a ride with its engine under
// throttle, `smoke` sends grey puffs out of the pipe, more and denser the wider the throttle and
// the higher the revolutions. A moped on the garage stand, one not yet started, a crashed one
// or one rolling with the throttle shut does not smoke. At the lowest graphics level the pipe
// sends a third of the puffs.
//
// Another player's moped in a network ride has no controls here: its pipe follows the speed its
// owner sends, puffing hard while it gathers speed, lightly while it holds a speed and not at
// all while it slows or stands.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class BikeControl;
class rigidnakyma;
class verkkonakyma;

class ExhaustSmoke : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> smoke;
    float rate = 40;            // puffs a second at full throttle and high revolutions
    float minThrottle = 0.05f;  // below this the engine only idles: no puffs
    float lowDetailShare = 0.34f;
    // Another player's moped: the gain of speed (m/s each second) read as full throttle, the
    // throttle that holds a speed, and the speed read as the top of the revolutions.
    float fullGain = 2.5f;
    float cruiseThrottle = 0.25f;
    float topSpeed = 20;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    // The puffs a second the pipe sends now (0 when it sends none).
    float puffRate() const;

  private:
    struct EngineState {
        float throttle = 0, revs = 0;  // both 0..1
    };
    EngineState ownEngine() const;
    EngineState remoteEngine() const;
    void followRemote(float dt);

    engine::Ref<BikeControl> bike_;  // its controller leaves another player's moped at its start
    engine::Ref<rigidnakyma> remote_;
    engine::Ref<verkkonakyma> view_;
    float share_ = 1;
    // The throttle as the physics steps since the last frame saw it: the engine works in those
    // steps, whatever the controls write between them.
    float throttle_ = 0, stepped_ = -1;
    // Another player's speed, followed quickly and slowly: their difference is its gain.
    float quick_ = 0, slow_ = 0;
};

}  // namespace game
