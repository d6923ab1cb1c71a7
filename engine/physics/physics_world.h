#pragma once
// The physics of one scene: a Bullet world stepped once per physics step (0.02 s, no
// sub-steps, gravity (0, -9.81, 0)). simulate() brings the world up to date with the scene
// (new, changed, moved and removed bodies and colliders), steps it, runs the wheels and writes
// the bodies' poses back; afterSimulate() sends the contact and trigger callbacks.
//
// Ray and sphere casts ignore triggers unless asked and skip colliders the ray starts in.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/system.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Scene;
class Collider;
class Rigidbody;
class WheelCollider;
class Joint;
struct PhysicsImpl;

struct QueryOptions {
    int layerMask = kAllLayers;
    const Rigidbody* exclude = nullptr;  // this body's colliders are skipped
    bool hitTriggers = false;
};

class PhysicsWorld : public SceneSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    static PhysicsWorld& of(Scene& scene);

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 const QueryOptions& options = {});
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
        QueryOptions o;
        o.layerMask = layerMask;
        return raycast(origin, direction, hit, maxDistance, o);
    }
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    const QueryOptions& options = {});

    void simulate(float dt) override;
    void afterSimulate() override;

    // Counts for tests and the benchmark.
    int bodyCount() const;
    int colliderObjectCount() const;  // Bullet objects: bodies, static and trigger colliders
    int jointCount() const;           // joints holding in the simulation

    // --- registration by the components ---
    void add(Rigidbody* rb);
    void remove(Rigidbody* rb);
    void add(Collider* c);
    void remove(Collider* c);
    void changed(Collider* c);  // a shape setting changed
    void add(WheelCollider* w);
    void remove(WheelCollider* w);
    void add(Joint* j);
    void remove(Joint* j);

    PhysicsImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<PhysicsImpl> impl_;
};

}  // namespace engine
