/*
 * Passes gameplay calls on to the Bullet body held in state_. Enabling registers the component
 * with the scene's PhysicsWorld, and world_ and state_ are filled in from outside through
 * attach(). Until a body exists, velocity setters keep their value in the pending fields, while
 * forces, moves and centre-of-mass changes are dropped if there is nothing to receive them. Moves
 * and centre-of-mass changes leave only targets and flags in the state.
 */
#include "engine/physics/rigidbody.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // A body still registered must leave the world here, or the world would keep a pointer to a
    // destroyed component.
    if (world_) world_->remove(this);
}

void Rigidbody::onEnable() {
    if (!world_) PhysicsWorld::of(obj().scene()).add(this);
}

void Rigidbody::onDisable() {
    if (world_) world_->remove(this);
}

Vec3 Rigidbody::velocity() const {
    return state_ && state_->body ? vec(state_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    pendingVelocity_ = v;
    if (state_ && state_->body) {
        // The linear factor zeroes the axes on which the body may not move; pendingVelocity_ keeps
        // the full value.
        state_->body->setLinearVelocity(bt(v) * state_->body->getLinearFactor());
        // A sleeping body is not integrated, so without waking it the new velocity would have no
        // effect.
        state_->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return state_ && state_->body ? vec(state_->body->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    pendingAngular_ = w;
    if (state_ && state_->body) {
        state_->body->setAngularVelocity(bt(w));
        state_->body->activate(true);
    }
}

Vec3 Rigidbody::pointVelocity(Vec3 p) const {
    if (!state_ || !state_->body) return pendingVelocity_;
    const btRigidBody& b = *state_->body;
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x r.
    return vec(b.getVelocityInLocalPoint(bt(p) - b.getCenterOfMassPosition()));
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    if (!state_) return;
    // An equal value must not set the rebuild flag, so calling this every frame is cheap.
    if (state_->comOverride && state_->comValue == local) return;
    state_->comOverride = true;
    state_->comValue = local;
    state_->rebuild = true;
}

void Rigidbody::resetCenterOfMass() {
    if (!state_ || !state_->comOverride) return;
    state_->comOverride = false;
    state_->rebuild = true;
}

Vec3 Rigidbody::centerOfMass() const {
    if (!state_) return {};
    return state_->comOverride ? state_->comValue : state_->com;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // The offset is rotated but not scaled, so object scale does not affect it.
    return obj().position() + obj().rotation() * centerOfMass();
}

namespace {
// Forces and accelerations act over the step; impulses and velocity changes at once.
btVector3 scaled(const Rigidbody& rb, Vec3 f, ForceMode mode) {
    // A mass of zero or less counts as 1e-4, which keeps the mass-independent modes from scaling
    // to zero.
    float m = rb.mass > 0 ? rb.mass : 1e-4f;
    switch (mode) {
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange:
            // Bullet divides by mass later, so multiplying here cancels it: acceleration 2 on mass
            // 5 becomes force 10.
            return bt(f) * m;
        default:
            return bt(f);
    }
}
bool instant(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}
}  // namespace

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (!state_ || !state_->body || isKinematic) return;
    btRigidBody& b = *state_->body;
    btVector3 v = scaled(*this, f, mode);
    if (instant(mode))
        b.applyCentralImpulse(v);
    else
        b.applyCentralForce(v);
    b.activate(true);
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) {
    addForce(obj().rotation() * f, mode);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!state_ || !state_->body || isKinematic) return;
    btRigidBody& b = *state_->body;
    btVector3 v = bt(t);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Angular acceleration: scale by the inertia about the body's own axes.
        const btMatrix3x3& basis = b.getWorldTransform().getBasis();
        btVector3 local = basis.transpose() * v;
        // Inverse inertia is zero on an axis that cannot turn, so that axis gets no torque instead
        // of a division by zero. Elsewhere, acceleration 3 with inverse inertia 0.5 gives torque
        // 6.
        btVector3 inv = b.getInvInertiaDiagLocal();
        local =
            btVector3(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                      inv.z() > 0 ? local.z() / inv.z() : 0);
        v = basis * local;
    }
    if (instant(mode))
        b.applyTorqueImpulse(v);
    else
        b.applyTorque(v);
    b.activate(true);
}

void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) {
    addTorque(obj().rotation() * t, mode);
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!state_ || !state_->body || isKinematic) return;
    btRigidBody& b = *state_->body;
    btVector3 v = scaled(*this, f, mode);
    btVector3 rel = bt(p) - b.getCenterOfMassPosition();
    if (instant(mode))
        b.applyImpulse(v, rel);
    else
        b.applyForce(v, rel);
    b.activate(true);
}

void Rigidbody::movePosition(Vec3 p) {
    if (!state_) return;
    // Only the target is stored, so the last call before it is consumed wins.
    state_->movePos = true;
    state_->targetPos = p;
}

void Rigidbody::moveRotation(Quat q) {
    if (!state_) return;
    state_->moveRot = true;
    state_->targetRot = q.normalized();
}

void Rigidbody::wakeUp() {
    if (state_ && state_->body) state_->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    // A body that merely wants to deactivate still counts as awake, as does one without a Bullet
    // body.
    return state_ && state_->body && state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine

using engine::Rigidbody;
REGISTER_COMPONENT(Rigidbody) {
    REGISTER_FIELD(mass);
    REGISTER_FIELD(drag);
    REGISTER_FIELD(angularDrag);
    REGISTER_FIELD(useGravity);
    REGISTER_FIELD(isKinematic);
    REGISTER_FIELD(constraints);
    REGISTER_FIELD(maxAngularVelocity);
    REGISTER_FIELD(canSleep);
}
