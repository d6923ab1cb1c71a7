#pragma once
// A dynamic (or kinematic) body. Its shape is every solid collider on its object and on
// children without a body of their own. Placement writes from game code (position, rotation,
// rotate, translate) teleport it before the next step and keep its velocity.
//
// Drag is ours, not the library's: each step v <- v * max(0, 1 - drag * dt), and the same for
// the angular velocity with angularDrag.
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
struct BodyState;

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    // Plain settings, read by the world each step.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;  // radians per second
    // Bodies sleep when at rest for a while; a body that must always react (the player's
    // moped) turns this off.
    bool canSleep = true;

    // --- velocity (world space, metres and radians per second) ---
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // --- centre of mass, in the object's local space ---
    // Overrides the computed one. Setting the value it already has costs nothing; changing it
    // moves the mass, not the object.
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 centerOfMass() const;
    Vec3 worldCenterOfMass() const;

    // --- forces (applied in the next step) ---
    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 f, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 t, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    // Moves the body in the next step: a kinematic body sweeps there (pushing dynamic ones),
    // a dynamic body is teleported with its velocity kept.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

    // --- the world's bookkeeping ---
    static BodyState* stateOf(const Rigidbody* rb) { return rb->state_; }
    static void attach(Rigidbody* rb, PhysicsWorld* w, BodyState* s) {
        rb->world_ = w;
        rb->state_ = s;
    }
    static void detach(Rigidbody* rb) { attach(rb, nullptr, nullptr); }
    static Vec3 pendingVelocity(const Rigidbody* rb) { return rb->pendingVelocity_; }
    static Vec3 pendingAngular(const Rigidbody* rb) { return rb->pendingAngular_; }

  private:
    PhysicsWorld* world_ = nullptr;
    BodyState* state_ = nullptr;
    // Values set before the body reached the world.
    Vec3 pendingVelocity_;
    Vec3 pendingAngular_;
};

}  // namespace engine
