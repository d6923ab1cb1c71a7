#pragma once
// Our wheel: a ray-cast, sprung-mass wheel on the body it is under. The suspension hangs
// from the wheel object's position (plus center) along the object's down axis. At rest each
// wheel carries its share of the body's weight, split by the wheels' distances to the centre
// of mass along the body's forward axis; the spring and damper work around that preload:
//   F = max(0, m_s * g + spring * (compression - targetPosition * suspensionDistance)
//              + damper * compression rate)
// With suspensionDistance 0 the wheel is rigid at its object. Tyre forces come from the
// friction curves times the suspension load. Every field can change at run time.
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;

class WheelCollider : public Component {
  public:
    ~WheelCollider() override;

    Vec3 center;
    float radius = 0.5f;
    float mass = 20.0f;  // spin inertia is mass * radius^2 / 2
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{35000, 4500, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;  // newton metres, positive drives forward
    float brakeTorque = 0;  // newton metres, never reverses the spin
    float steerAngle = 0;   // degrees about the wheel's up axis
    // Ray casts of the suspension skip these layers (the rider, for one).
    int layerMask = kAllLayers;

    // --- results of the last step ---
    bool isGrounded() const { return grounded_; }
    bool getGroundHit(WheelHit& hit) const;
    float rpm() const { return rpm_; }  // signed: positive rolling forward
    // World pose of the visible wheel: the suspension's length, steer and spin of the last step,
    // on the body where it is now (after that step, or wherever the game has put it since).
    void getWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const;
    float sprungMass() const { return sprungMass_; }
    float compression() const { return compression_; }

    void onEnable() override;
    void onDisable() override;

    // --- the world's bookkeeping ---
    static void attach(WheelCollider* w, PhysicsWorld* world) { w->world_ = world; }
    static void detach(WheelCollider* w) {
        w->world_ = nullptr;
        w->body_ = nullptr;
    }
    static void setBody(WheelCollider* w, Rigidbody* rb) { w->body_ = rb; }

  private:
    friend struct WheelStep;
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;  // resolved by the world each step
    bool grounded_ = false;
    WheelHit hit_;
    float rpm_ = 0;
    float omega_ = 0;  // spin, radians per second
    float spinAngle_ = 0;
    float compression_ = 0;
    float sprungMass_ = 0;
    // The visible wheel's pose of the last step in the axes of the body's object.
    Vec3 wheelCenter_;
    Quat wheelRotation_;
    bool hasPose_ = false;
};

}  // namespace engine
