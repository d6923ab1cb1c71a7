#pragma once
// Value types the physics layer hands to the game: force modes, constraint bits, friction
// curves, springs, contacts, ray hits and wheel ground hits.
#include <cmath>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// The game's constraint numbers: bits 2, 4, 8 freeze position x, y, z (world axes); 16, 32, 64
// freeze rotation about the body's own x, y, z.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = 14;
constexpr int FreezeRotation = 112;
constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

// Tyre grip against slip: rises on a smooth curve to the extremum, eases to the asymptote and
// stays flat beyond it. The value is a friction coefficient scaled by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    // Coefficient at a slip magnitude (sign ignored), stiffness included. Inline: the wheels
    // evaluate it many times a step.
    float evaluate(float slip) const;
};

// First piece: from (0, 0) with twice the mean slope (the tyre's stiffness at small slip) to
// a flat top at the extremum. Second piece: a smooth step, flat at both ends, from the
// extremum to the asymptote. Flat beyond.
inline float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::abs(slip);
    float v;
    if (extremumSlip > 0 && s < extremumSlip) {
        float t = s / extremumSlip;
        v = extremumValue * t * (2 - t);
    } else if (asymptoteSlip > extremumSlip && s < asymptoteSlip) {
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
    } else {
        v = asymptoteSlip > extremumSlip || extremumSlip <= 0 ? asymptoteValue : extremumValue;
        if (asymptoteSlip <= extremumSlip && s >= extremumSlip) v = asymptoteValue;
    }
    return v * stiffness;
}

// Suspension spring: stiffness, damper and the rest position (0 fully extended .. 1 fully
// compressed).
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // points away from the other collider, toward this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while penetrating
};

// What a contact callback receives: the other side of the pair.
struct Collision {
    Collider* collider = nullptr;      // the other collider (of the other body, the touching one)
    Rigidbody* rigidbody = nullptr;    // the other body; nullptr for a static collider
    GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
    Vec3 relativeVelocity;  // this side's velocity minus the other's, before the step's contacts
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
};

struct WheelHit {
    Vec3 point;
    Vec3 normal;
    Vec3 forwardDir;
    Vec3 sidewaysDir;
    float force = 0;         // suspension force pushing the body, newtons
    float forwardSlip = 0;   // (wheel surface speed - ground speed) / ground speed
    float sidewaysSlip = 0;  // sideways speed / forward speed (tangent of the slip angle)
    Collider* collider = nullptr;
};

// Layer masks: bit n selects layer n (0..31).
constexpr int kAllLayers = -1;

}  // namespace engine
