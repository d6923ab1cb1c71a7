#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vec.h"

namespace engine {
namespace {

void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

struct SlerpCase {
    Vec3 a, b;
    float t;
    Vec3 want;
};

TEST(VecSlerp, TurnsTheDirectionAndLerpsTheLength) {
    const float h = std::sqrt(0.5f);
    const SlerpCase cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, 1, {0, 0, 1}},
        {{1, 0, 0}, {0, 0, 1}, 0.5f, {h, 0, h}},
        // Length 1 to 3: halfway it is 2, whatever the turn.
        {{1, 0, 0}, {0, 3, 0}, 0.5f, {2 * h, 2 * h, 0}},
        // Same direction: only the length moves.
        {{0, 2, 0}, {0, 4, 0}, 0.25f, {0, 2.5f, 0}},
        // t outside [0, 1] is clamped.
        {{1, 0, 0}, {0, 0, 1}, 2, {0, 0, 1}},
        {{1, 0, 0}, {0, 0, 1}, -1, {1, 0, 0}},
        // From the origin there is no direction to turn: the length grows along b.
        {{0, 0, 0}, {0, 0, 4}, 0.25f, {0, 0, 1}},
        {{4, 0, 0}, {0, 0, 0}, 0.25f, {3, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        expectNear(slerp(c.a, c.b, c.t), c.want);
    }
}

TEST(VecSlerp, ThreePercentOfAGhostStepIsAboutTheOrigin) {
    // Two far points a small distance apart: the step is 3 % of the arc, close to 3 % of the
    // chord, and the length stays between the two.
    const Vec3 a{100, 0, 200}, b{101, 0, 201};
    const Vec3 s = slerp(a, b, 0.03f);
    EXPECT_NEAR(s.length(), a.length() + (b.length() - a.length()) * 0.03f, 1e-3f);
    expectNear(s, lerp(a, b, 0.03f), 1e-2f);
}

TEST(VecSlerp, OppositeDirectionsStillTurnAtRightAngles) {
    const Vec3 s = slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(s.length(), 1, 1e-4f);
    EXPECT_NEAR(dot(s, {1, 0, 0}), 0, 1e-4f);
}

}  // namespace
}  // namespace engine
