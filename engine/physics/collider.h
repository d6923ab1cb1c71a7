#pragma once
// The base of every collider. A collider under a rigid body (on its object or a child) is
// part of that body's shape; one without a body is static. A trigger collider never pushes
// anything and reports overlaps instead. The component's enabled flag takes it out of the
// world; every setting can change at run time and the next physics step picks it up. Settings
// change through setters, which tell the world: a step visits only the colliders that changed
// or moved, not every collider of the scene.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;

// Triangles of a static mesh collider, in the collider object's local space.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
};

// What a collider looks like to the world, already in its object's local units.
struct ShapeDesc {
    enum Kind { Box, Sphere, Capsule, Mesh } kind = Box;
    Vec3 center;
    Vec3 size;          // box
    float radius = 0;   // sphere, capsule
    float height = 0;   // capsule, end to end
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshData> mesh;
    bool operator==(const ShapeDesc& o) const {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
               height == o.height && direction == o.direction && mesh == o.mesh;
    }
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    // The body this collider belongs to (the nearest enabled one on its object or above it),
    // nullptr when static; before the collider is in the world, the one it will join.
    Rigidbody* attachedRigidbody() const;
    virtual ShapeDesc shape() const = 0;

    void onEnable() override;
    void onDisable() override;

    // --- the world's bookkeeping ---
    static void* stateOf(const Collider* c) { return c->state_; }
    static void attach(Collider* c, PhysicsWorld* w, void* s) {
        c->world_ = w;
        c->state_ = s;
    }
    static void detach(Collider* c) { attach(c, nullptr, nullptr); }

  protected:
    // Sets a shape setting; a change reaches the world at its next step.
    template <class T>
    void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed();
    }
    void changed();

  private:
    bool isTrigger_ = false;
    Vec3 center_;
    PhysicsWorld* world_ = nullptr;
    void* state_ = nullptr;  // the world's record of this collider
};

}  // namespace engine
