#pragma once
// Brings the ride's moped back when it has left the world: off an edge, through the ground
// after a loop, or after a reset into nothing. Each physics step it looks straight down from the
// moped for solid ground; once it has found none for `graceSteps` steps while falling (a long
// jump over a gap still has ground far below), or the moped is under `floor`, the moped goes
// back to the respawn point "spawnplace" standing still. When the respawn point itself has no
// ground under it (an endless road that has dropped the tiles behind), the moped goes to the
// last place it stood on ground instead, so a rescue never drops it into the same fall.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace game {

class FallRescue : public engine::Component {
  public:
    int graceSteps = 50;       // physics steps without ground below before the rescue (1 s)
    float floor = -500;        // below this height the moped is rescued at once
    float groundReach = 2000;  // how far down the look for ground goes
    int rescues = 0;           // how many times the moped was brought back this ride

    void fixedUpdate() override;
    // True when solid ground lies under `from` within groundReach (bodies that move, such as
    // the rider or the moped's own pieces, are not ground).
    bool groundBelow(engine::Vec3 from) const;

  private:
    void rescue(engine::GameObject& moped);

    engine::Ref<engine::GameObject> moped_;
    int withoutGround_ = 0;
    bool haveSafe_ = false;
    engine::Vec3 safe_;
    engine::Quat safeRotation_;
};

}  // namespace game
