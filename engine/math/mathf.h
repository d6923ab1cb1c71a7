#pragma once
// Scalar helpers the game's float formulas lean on. Angles are in degrees.
#include <limits>

#include "engine/math/vec.h"

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// 1 for v >= 0 (zero included), else -1.
constexpr float sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}

// Steps cur toward target by at most maxDelta, landing exactly on target.
constexpr float moveTowards(float cur, float target, float maxDelta) {
    float d = target - cur;
    return (d <= maxDelta && d >= -maxDelta) ? target : cur + sign(d) * maxDelta;
}

// Moves v toward 0 by g: 0 once v lies within g of 0.
constexpr float moveToZero(float v, float g) {
    return (v <= g && v >= -g) ? 0.0f : v - sign(v) * g;
}

// t - floor(t / length) * length: t wrapped into [0, length).
float repeat(float t, float length);
// Goes 0 .. length .. 0 as t runs over 2 * length.
float pingPong(float t, float length);

// Shortest signed turn from a to b, in [-180, 180].
float deltaAngle(float a, float b);
float lerpAngle(float a, float b, float t);  // t clamped; the short way round
float moveTowardsAngle(float cur, float target, float maxDelta);

// Equal within float precision (relative 1e-6, or a few of the smallest floats near 0).
bool approximately(float a, float b);

// Critically damped follow of target that never passes it. velocity is the caller's state
// between calls; maxSpeed caps the speed (kInfinity for none). A step with deltaTime <= 0
// leaves both value and velocity as they are.
float smoothDamp(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// Like smoothDamp, going the short way round to target (degrees).
float smoothDampAngle(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
Vec3 smoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

// Whole numbers from floats: ties go to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// The int forms saturate at the int range; NaN gives 0.
float round(float v);
int roundToInt(float v);
int floorToInt(float v);
int ceilToInt(float v);
int truncToInt(float v);  // toward zero, as a C cast of an in-range value

}  // namespace engine::mathf
