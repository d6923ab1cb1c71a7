#pragma once
// The wheel spinner of another player's moped: idle until `etimopo` (started with the wheel,
// 3 s on) finds the moped is not this player's; from then the wheel turns 1 degree a frame at
// any speed. Kept only in build index 3.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class Rigidbody;
}

namespace game {

class rengaskoodi : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mymopo;
    engine::Ref<engine::Rigidbody> myRigidbody;
    int ready = 0;

    void start() override;
    void update() override;
    engine::Sequence etimopo();
};

}  // namespace game
