#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Rotation matrix entries are worked out in double: the read-back of Euler angles near the
// poles divides tiny numbers, and float rounding there would scatter y and z by degrees.
struct Mat3 {
    double m[3][3];
};

Mat3 toMatrix(const Quat& q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double n = x * x + y * y + z * z + w * w;
    double s = n > 0 ? 2.0 / n : 0.0;
    double xx = x * x * s, yy = y * y * s, zz = z * z * s;
    double xy = x * y * s, xz = x * z * s, yz = y * z * s;
    double wx = w * x * s, wy = w * y * s, wz = w * z * s;
    return {{{1 - yy - zz, xy - wz, xz + wy},
             {xy + wz, 1 - xx - zz, yz - wx},
             {xz - wy, yz + wx, 1 - xx - yy}}};
}

// Columns are the rotated right, up and forward axes.
Quat fromMatrix(Vec3 r, Vec3 u, Vec3 f) {
    double m00 = r.x, m01 = u.x, m02 = f.x;
    double m10 = r.y, m11 = u.y, m12 = f.y;
    double m20 = r.z, m21 = u.z, m22 = f.z;
    double tr = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (tr > 0) {
        double s = std::sqrt(tr + 1.0) * 2;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quat{float(qx), float(qy), float(qz), float(qw)}.normalized();
}

// Degrees in [0, 360); float rounding of a tiny negative angle must not give 360.
float wrap360(double radians) {
    double d = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (d < 0) d += 360.0;
    float f = float(d) + 0.0f;  // +0.0f turns -0 into 0
    return f >= 360.0f ? 0.0f : f;
}

// Any unit vector at right angles to v.
Vec3 perpendicular(Vec3 v) {
    Vec3 axis = cross(Vec3::right(), v);
    if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), v);
    return axis.normalized();
}

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = degrees * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float ex, float ey, float ez) {
    // z first, then x, then y: q = qy * qx * qz.
    return angleAxis(ey, Vec3::up()) * angleAxis(ex, Vec3::right()) *
           angleAxis(ez, Vec3::forward());
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() == 0) return identity();
    Vec3 r = cross(up, f);
    // Looking straight along `up` leaves the roll free: turn the plain forward onto f.
    if (r.sqrLength() < 1e-10f * up.sqrLength() || up.sqrLength() == 0)
        return fromToRotation(Vec3::forward(), f);
    r = r.normalized();
    return fromMatrix(r, cross(f, r), f);
}

Quat Quat::fromToRotation(Vec3 a, Vec3 b) {
    Vec3 na = a.normalized(), nb = b.normalized();
    if (na.sqrLength() == 0 || nb.sqrLength() == 0) return identity();
    float d = dot(na, nb);
    if (d < -0.999999f) {
        Vec3 axis = perpendicular(na);
        return {axis.x, axis.y, axis.z, 0};
    }
    Vec3 c = cross(na, nb);
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Vec3 Quat::eulerAngles() const {
    // q = qy * qx * qz gives R = Ry * Rx * Rz, so R12 = -sin x, R02/R22 = tan y and
    // R10/R11 = tan z while cos x is not 0.
    Mat3 r = toMatrix(*this);
    double cx = std::hypot(r.m[1][0], r.m[1][1]);
    double ax = std::atan2(-r.m[1][2], cx);
    double ay, az;
    if (cx > 1e-6) {
        ay = std::atan2(r.m[0][2], r.m[2][2]);
        az = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // At x = +-90 only y - z (or y + z) is defined: put it all in y.
        az = 0;
        ay = r.m[1][2] < 0 ? std::atan2(r.m[0][1], r.m[0][0]) : std::atan2(-r.m[0][1], r.m[0][0]);
    }
    return {wrap360(ax), wrap360(ay), wrap360(az)};
}

float angleBetween(const Quat& a, const Quat& b) {
    // From the relative rotation rather than acos(dot): acos loses small angles to rounding.
    Quat r = a.inverse() * b;
    double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    return float(2.0 * std::atan2(v, std::fabs(double(r.w))) * (180.0 / 3.14159265358979323846));
}

Quat slerpUnclamped(const Quat& a, const Quat& b0, float t) {
    Quat b = b0;
    float d = dot(a, b);
    if (d < 0) {  // the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(d, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return slerpUnclamped(a, b, mathf::clamp01(t));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle == 0 || angle <= maxDegrees) return to;
    return slerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace engine
