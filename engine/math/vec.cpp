#include "engine/math/vec.h"

#include <cmath>

namespace engine {

namespace {

// Any unit vector at right angles to the unit vector u.
Vec3 perpendicular(Vec3 u) {
    Vec3 p = cross(u, Vec3::up());
    if (p.sqrLength() < 1e-6f) p = cross(u, Vec3::right());
    return p.normalized();
}

}  // namespace

Vec3 slerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float la = a.length();
    const float lb = b.length();
    const float length = la + (lb - la) * t;
    if (la < 1e-6f || lb < 1e-6f) {
        // No direction to turn from (or to): keep the one there is.
        const Vec3 dir = la >= lb ? a : b;
        const float l = dir.length();
        return l < 1e-6f ? Vec3{} : dir * (length / l);
    }
    const Vec3 ua = a / la;
    const Vec3 ub = b / lb;
    float c = dot(ua, ub);
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    const float angle = std::acos(c);
    if (angle < 1e-5f) return ua * length;
    // The unit direction at right angles to ua in the plane of the two, toward ub.
    Vec3 ortho = ub - ua * c;
    ortho = ortho.sqrLength() < 1e-10f ? perpendicular(ua) : ortho.normalized();
    const float turned = angle * t;
    return (ua * std::cos(turned) + ortho * std::sin(turned)) * length;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    return slerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
}

}  // namespace engine
