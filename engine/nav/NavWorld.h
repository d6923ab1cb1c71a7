#pragma once
// The scene's navigation mesh: baked from the static colliders under every NavSurface (again
// whenever a surface is added), with the enabled NavObstacles carved into its tiles, and the
// NavAgents moved along their paths on it once per physics step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec.h"

namespace engine {

class Scene;
class NavSurface;
class NavAgent;
class NavObstacle;

class NavWorld : public SceneSystem {
  public:
    explicit NavWorld(Scene& scene);
    ~NavWorld() override;
    static NavWorld& of(Scene& scene);

    bool hasMesh() const;
    // Polygons of the mesh (all tiles); 0 without one.
    int polygonCount() const;
    // The nearest point on the mesh within `reach` (horizontally; twice that vertically).
    bool nearestPoint(Vec3 p, float reach, Vec3& out) const;
    // The corners of the shortest path on the mesh from `from` toward `to`, both ends
    // included. When `to` can not be reached the path ends at the reachable point nearest to
    // it and `complete` is false. Empty when either end is off the mesh.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to, bool* complete = nullptr) const;
    // Bumps whenever the mesh or an obstacle changes.
    uint64_t version() const { return version_; }

    // --- the components' bookkeeping ---
    void addSurface(NavSurface* s);
    void removeSurface(NavSurface* s);
    void addAgent(NavAgent* a);
    void removeAgent(NavAgent* a);
    void addObstacle(NavObstacle* o);
    void removeObstacle(NavObstacle* o);
    // Builds the mesh from every surface now.
    void bake();

    void simulate(float dt) override;

  private:
    struct Impl;
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavSurface*> surfaces_;
    std::vector<NavAgent*> agents_;
    uint64_t version_ = 0;
};

}  // namespace engine
