#pragma once
// A navigable area: the static colliders (no rigid body, not triggers) of its object and its
// children become the scene's navigation mesh when it starts, at load or when the component is
// added during a ride. The first surface's agent size is the one the mesh is built for.
#include "engine/core/component.h"

namespace engine {

class NavSurface : public Component {
  public:
    float agentRadius = 0.6f;
    float agentHeight = 2.0f;
    float maxClimb = 0.9f;  // steps an agent walks up
    float maxSlope = 45;    // degrees
    float cellSize = 0.3f;

    void start() override;
    void onDestroy() override;

    // The surface's triangles in world space: three points per triangle, walkable side up.
    void collectTriangles(std::vector<Vec3>& out) const;

  private:
    bool added_ = false;
};

}  // namespace engine
