#pragma once
// The test body the wheel tests, the dyno tool and the benchmark share: 1,000 kg on two in-line
// wheels (spring 35000, damper 5000, target 0.8, travel 0.3, radius 0.3, wheel mass 1000), its
// roll held by the rotation-z freeze (the ride holds the moped upright its own way) and its
// centre of mass low, near the axles, as the ride sets the moped's; on flat ground.
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

struct DynoOptions {
    float mass = 1000;
    float travel = 0.3f;
    float height = 0.45f;  // of the body's origin (the suspension tops) above the ground
    float wheelBase = 1.6f;
    Vec3 centerOfMass{0, -0.2f, 0};  // local; the suspension tops are at y 0
    int groundTriangles = 0;  // 0: one large box; else a flat mesh of about this many triangles
    float groundSize = 400;
};

struct DynoRig {
    GameObject* body = nullptr;
    Rigidbody* rb = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
    GameObject* ground = nullptr;
};

GameObject* buildDynoGround(Scene& scene, int triangles, float size);
DynoRig buildDyno(Scene& scene, const DynoOptions& options = {});

}  // namespace engine
