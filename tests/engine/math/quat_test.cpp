/*
 * Pins the rotation conventions: the order of Euler turns, the range angles are read back in, look
 * rotations and interpolation. One rotation has many Euler triples and two quaternion signs, so
 * most checks compare turned axes, angles on the circle or the angle between two rotations. Exact
 * equality is kept for cases that must return a given value as it is.
 */
#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {

void expectNear(Vec3 got, Vec3 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Read-back angles compared on the circle: 359.99999 and 0 are the same angle.
void expectAngles(Vec3 got, Vec3 want, float tol = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // The range is checked on the raw number first, because the comparison on the circle below
        // would accept -30 in place of 330.
        EXPECT_GE(got[i], 0.0f);
        EXPECT_LT(got[i], 360.0f);
        EXPECT_NEAR(mathf::deltaAngle(got[i], want[i]), 0.0f, tol) << "axis " << i;
    }
}

// Where the three unit axes must land after turning by euler, which together fix the whole
// rotation.
struct BasisCase {
    Vec3 euler;
    Vec3 forward, up, right;
};

// Take {90, 90, 0}: the x turn brings up onto forward, then the y turn brings that onto right. In
// the other order the y turn would leave up alone and the x turn would end at forward, so the row
// tells the orders apart.
TEST(QuatEuler, RotatesZThenXThenY) {
    const Vec3 F = Vec3::forward(), U = Vec3::up(), R = Vec3::right();
    const BasisCase cases[] = {
        {{0, 0, 0}, F, U, R},
        {{0, 90, 0}, R, U, -F},
        {{90, 0, 0}, Vec3::down(), F, R},
        {{0, 0, 90}, F, Vec3::left(), U},
        // The order shows when two axes turn at once.
        {{90, 90, 0}, Vec3::down(), R, -F},
        {{0, 90, 90}, R, F, U},
        {{90, 0, 90}, Vec3::down(), Vec3::left(), F},
        {{0, 180, 0}, -F, U, -R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Quat q = Quat::euler(c.euler);
        expectNear(q * F, c.forward);
        expectNear(q * U, c.up);
        expectNear(q * R, c.right);
    }
}

// On a pole y and z turn about the same line, so only one combination of them survives. At x = 90
// it is the difference, 30 - 20 = 10; at x = -90 it is the sum, 30 + 20 = 50.
TEST(QuatEuler, ReadsBackInZeroTo360) {
    const std::pair<Vec3, Vec3> cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 350}, {10, 200, 350}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, 0, 0}, {10, 0, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{0, 720, 0}, {0, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        // Past the pole x folds back and y, z turn half round.
        {{100, 0, 0}, {80, 180, 180}},
        {{89, 10, 20}, {89, 10, 20}},
        // On the poles z is 0 and y carries the rest.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        Vec3 e = Quat::euler(in).eulerAngles();
        expectAngles(e, out, 0.01f);
        // Also asks that the angles read back describe the same rotation, whatever triple was
        // chosen for it.
        EXPECT_LT(angleBetween(Quat::euler(e), Quat::euler(in)), 0.01f);
    }
}

TEST(QuatEuler, ReadBackRebuildsTheRotationEverywhere) {
    // Includes the poles and near-poles, where the read-back is least well conditioned.
    const float xs[] = {-90, -89.999f, -45, 0, 0.001f, 45, 89.99f, 90, 135, 180, 270, 359};
    // The y and z steps give 15 and 14 values, so with 12 for x this covers 2520 rotations. Both
    // steps are exact in binary, so the loop counters do not drift.
    for (float x : xs)
        for (float y = -180; y <= 360; y += 37.5f)
            for (float z = -180; z <= 360; z += 41.25f) {
                Quat q = Quat::euler(x, y, z);
                Vec3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) ASSERT_TRUE(e[i] >= 0 && e[i] < 360) << e[i];
                ASSERT_LT(angleBetween(Quat::euler(e), q), 0.02f) << x << "," << y << "," << z;
            }
}

TEST(QuatLook, LookRotationFacesTheDirectionWithUpKeptUp) {
    expectNear(Quat::lookRotation(Vec3::forward()).eulerAngles(), {0, 0, 0});
    expectAngles(Quat::lookRotation(Vec3::back()).eulerAngles(), {0, 180, 0});
    expectAngles(Quat::lookRotation(Vec3::right()).eulerAngles(), {0, 90, 0});
    // Looking down tips the nose: a positive x.
    expectAngles(Quat::lookRotation({0, -1, 1}).eulerAngles(), {45, 0, 0});

    Vec3 dir{3, -2, 5};
    Quat q = Quat::lookRotation(dir);
    expectNear(q * Vec3::forward(), dir.normalized());
    EXPECT_NEAR(dot(q * Vec3::up(), dir), 0, 1e-5f);
    EXPECT_GT((q * Vec3::up()).y, 0);
    EXPECT_NEAR((q * Vec3::right()).y, 0, 1e-5f);  // no roll

    // A chosen up rolls the view; looking along up itself still faces the direction.
    expectNear(Quat::lookRotation(Vec3::forward(), Vec3::right()) * Vec3::up(), Vec3::right());
    // Here the default up is parallel to the direction and cannot fix the roll, so only the facing
    // is checked.
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
    // A zero vector has no direction to face, and the result is exactly the identity.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
}

TEST(QuatLook, FromToRotationTurnsOneDirectionOntoAnother) {
    const std::pair<Vec3, Vec3> cases[] = {
        {Vec3::forward(), Vec3::right()}, {{1, 2, 3}, {-2, 0.5f, 1}},
        {Vec3::forward(), Vec3::back()},  {Vec3::right(), Vec3::left()},
        {Vec3::up(), Vec3::up()},
    };
    for (const auto& [a, b] : cases) {
        Quat q = Quat::fromToRotation(a, b);
        expectNear(q * a.normalized(), b.normalized());
        // The turn must be no larger than the angle between the two directions, which rules out an
        // added twist about b. For opposite directions many axes would do, and the checks do not
        // depend on which is picked.
        EXPECT_NEAR(angleBetween(Quat::identity(), q), angleBetween(a, b), 1e-3f);
    }
}

TEST(QuatInterp, AngleBetweenSlerpAndRotateTowards) {
    Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(angleBetween(a, Quat::euler(0, 30, 0)), 30, 1e-4f);
    // The cosine of half this angle is only about 4e-7 below 1, a handful of float steps, so
    // taking the angle from an arc cosine in float would be too coarse for this tolerance.
    EXPECT_NEAR(angleBetween(a, Quat::euler(0.1f, 0, 0)), 0.1f, 1e-5f);
    // Negating all four components gives the same rotation, so the angle must be 0 and not 360.
    EXPECT_NEAR(angleBetween(b, Quat{-b.x, -b.y, -b.z, -b.w}), 0, 1e-4f);

    expectAngles(slerp(a, b, 0.5f).eulerAngles(), {0, 45, 0});
    // Fractions outside 0 to 1 are clamped by slerp, while slerpUnclamped carries on to 180.
    expectAngles(slerp(a, b, 2.0f).eulerAngles(), {0, 90, 0});
    expectAngles(slerp(a, b, -1.0f).eulerAngles(), {0, 0, 0});
    expectAngles(slerpUnclamped(a, b, 2.0f).eulerAngles(), {0, 180, 0});
    // The short way round, whichever sign the quaternions carry.
    expectAngles(slerp(Quat::euler(0, 10, 0), Quat::euler(0, 350, 0), 0.5f).eulerAngles(),
                 {0, 0, 0});

    EXPECT_NEAR(angleBetween(a, rotateTowards(a, b, 30)), 30, 1e-3f);
    // A limit beyond the 90 degrees left returns the target itself, with no rounding. The next
    // line starts on the target, where the angle left is 0 and must not be divided by.
    EXPECT_EQ(rotateTowards(a, b, 200), b);
    EXPECT_EQ(rotateTowards(b, b, 5), b);
}

}  // namespace
}  // namespace engine
