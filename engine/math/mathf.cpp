#include "engine/math/mathf.h"

#include <cfloat>
#include <cmath>

namespace engine::mathf {

namespace {

int saturatingInt(float whole) {
    if (std::isnan(whole)) return 0;
    // 2^31 is exact in float; anything at or past it (either way) saturates.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

// Limits how far behind the target the spring may start: maxSpeed * smoothTime.
float limitChange(float change, float maxChange) {
    return clamp(change, -maxChange, maxChange);
}
Vec3 limitChange(Vec3 change, float maxChange) {
    float len = change.length();
    return len > maxChange ? change / len * maxChange : change;
}

// Whether a step from cur ended on or past target. Reaching it exactly counts too, or the
// velocity left over would carry the next step beyond it.
bool reached(float cur, float target, float out) {
    float toTarget = target - cur;
    return toTarget == 0 || (toTarget > 0) == (out >= target);
}
// A vector is past once it reaches the plane through the target facing the start.
bool reached(Vec3 cur, Vec3 target, Vec3 out) {
    return dot(target - cur, out - target) >= 0;
}

// The usual closed-form approximation of a critically damped spring, for floats and vectors.
template <typename T>
T smoothDampStep(T cur, T target, T& velocity, float smoothTime, float maxSpeed, float dt) {
    if (!(dt > 0)) return cur;
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    T change = limitChange(cur - target, maxSpeed * smoothTime);
    T temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    T out = cur - change + (change + temp) * decay;
    // Never past the target: land on it and stop.
    if (reached(cur, target, out)) {
        out = target;
        velocity = T{};
    }
    return out;
}

}  // namespace

float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float cur, float target, float maxDelta) {
    float d = deltaAngle(cur, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(cur, cur + d, maxDelta);
}

bool approximately(float a, float b) {
    return std::fabs(b - a) <
           std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), FLT_TRUE_MIN * 8);
}

float smoothDamp(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    return smoothDampStep(cur, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float smoothDampAngle(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return smoothDampStep(cur, cur + deltaAngle(cur, target), velocity, smoothTime, maxSpeed,
                          deltaTime);
}

Vec3 smoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    return smoothDampStep(cur, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float round(float v) {
    return std::nearbyint(v);
}
int roundToInt(float v) {
    return saturatingInt(std::nearbyint(v));
}
int floorToInt(float v) {
    return saturatingInt(std::floor(v));
}
int ceilToInt(float v) {
    return saturatingInt(std::ceil(v));
}
int truncToInt(float v) {
    return saturatingInt(std::trunc(v));
}

}  // namespace engine::mathf
