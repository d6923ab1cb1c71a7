#pragma once
// An object that moves itself along the navigation mesh: given a destination it follows the
// shortest path at `speed`, turning toward where it goes, until it is within
// `stoppingDistance`. Stopped, it keeps its destination and goes on when resumed. A body on
// the object should be kinematic: the agent places it.
#include "engine/core/component.h"

namespace engine {

class NavAgent : public Component {
  public:
    float speed = 3.5f;
    float angularSpeed = 360;  // degrees a second
    float stoppingDistance = 0;
    bool isStopped = false;
    bool updateRotation = true;

    void onEnable() override;
    void onDisable() override;

    // Places the agent on the mesh point nearest to `p` (or at `p` when there is none) without
    // moving it there; false when off the mesh.
    bool warp(Vec3 p);
    // False when the destination is off the mesh (the agent keeps its old one).
    bool setDestination(Vec3 p);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasDestination_; }
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }
    // Along the path from where it is; 0 without a destination.
    float remainingDistance() const { return remaining_; }
    Vec3 velocity() const { return velocity_; }

    // One physics step along the path (the NavWorld calls it).
    void step(const class NavWorld& world, float dt);

  private:
    Vec3 destination_{};
    bool hasDestination_ = false;
    float remaining_ = 0;
    Vec3 velocity_{};
};

}  // namespace engine
