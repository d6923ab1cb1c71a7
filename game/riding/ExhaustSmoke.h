#pragma once
// The exhaust's puffs: while the moped it belongs to is out on a ride with its engine under
// throttle, `smoke` sends grey puffs out of the pipe, more and denser the wider the throttle and
// the higher the revolutions. A moped on the garage stand, one not yet started, a crashed one
// or one rolling with the throttle shut does not smoke. At the lowest graphics level the pipe
// sends a third of the puffs.
#include "engine/core/component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class BikeControl;

class ExhaustSmoke : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> smoke;
    float rate = 40;            // puffs a second at full throttle and high revolutions
    float minThrottle = 0.05f;  // below this the engine only idles: no puffs
    float lowDetailShare = 0.34f;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    // The puffs a second the pipe sends now (0 when it sends none).
    float puffRate() const;

  private:
    BikeControl* bike_ = nullptr;
    float share_ = 1;
    // The throttle as the physics steps since the last frame saw it: the engine works in those
    // steps, whatever the controls write between them.
    float throttle_ = 0, stepped_ = -1;
};

}  // namespace game
