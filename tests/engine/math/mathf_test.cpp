/*
 * Checks the scalar helpers against worked numbers and the damping functions by stepping them at
 * 60 frames a second. Damping keeps its velocity in a variable of the caller, which has to be
 * passed back unchanged from one step to the next.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace mathf;

constexpr float kFrame = 1.0f / 60.0f;

TEST(Mathf, ClampLerpAndSteps) {
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    // The fraction is clamped to 1, so this stops at 4; unclamped it is 2 + 2 * 1.5 = 5.
    EXPECT_EQ(lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(lerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_EQ(inverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(inverseLerp(2, 4, 9), 1.0f);
    // Equal ends leave a zero range to divide by, and the answer is defined as 0.
    EXPECT_EQ(inverseLerp(2, 2, 9), 0.0f);
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.1f), -1.0f);
    EXPECT_EQ(moveTowards(0, 10, 3), 3);
    EXPECT_EQ(moveTowards(9, 10, 3), 10);
    EXPECT_EQ(moveTowards(0, -10, 3), -3);
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_TRUE(approximately(0.0f, 0.0f));
}

TEST(Mathf, MoveToZero) {
    // Each row is value, step, result. A step larger than the distance left stops at 0 and does
    // not cross it.
    const float cases[][3] = {
        {5, 2, 3}, {-5, 2, -3}, {1.5f, 2, 0}, {-2, 2, 0}, {2, 2, 0}, {0, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(moveToZero(c[0], c[1]), c[2]) << c[0] << " by " << c[1];
}

TEST(Mathf, AnglesWrapTheShortWay) {
    // Each row is from, to, expected turn. 0 to 540 is exactly half a turn, which comes out as
    // +180, not -180.
    const float delta[][3] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20},   {10, 350, -20},
        {0, 180, 180}, {0, 540, 180}, {720, -30, -30}, {-170, 170, -20},
    };
    for (const auto& c : delta)
        EXPECT_NEAR(deltaAngle(c[0], c[1]), c[2], 1e-4f) << c[0] << "->" << c[1];

    EXPECT_EQ(repeat(-1, 360), 359);
    EXPECT_EQ(repeat(725, 360), 5);
    EXPECT_EQ(pingPong(3, 2), 1);
    EXPECT_EQ(pingPong(5, 2), 1);
    // Results are not wrapped: 350 plus half of the 20 degree turn is 360. Below, the fraction 3
    // is clamped to 1, giving 370.
    EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(lerpAngle(350, 10, 3), 370, 1e-4f);
    EXPECT_NEAR(moveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The 20 degrees left fit within the step, so the target comes back as it was given, 10 and
    // not 370.
    EXPECT_EQ(moveTowardsAngle(350, 10, 30), 10);
}

TEST(SmoothDamp, SettlesOnTargetWithoutOvershoot) {
    // Starting still, and starting with a run-up that would carry a spring past the target.
    for (float v0 : {0.0f, 100.0f}) {
        float x = 0, vel = v0;
        // 300 frames are five seconds, many times the smoothing time, so the value has settled by
        // the end.
        for (int i = 0; i < 300; ++i) {
            float next = smoothDamp(x, 10, vel, 0.3f, kInfinity, kFrame);
            ASSERT_GE(next, x);
            ASSERT_LE(next, 10.0f);
            x = next;
        }
        EXPECT_NEAR(x, 10, 1e-3f);
        EXPECT_NEAR(vel, 0, 1e-2f);
    }
}

TEST(SmoothDamp, MaxSpeedAndZeroTimeStep) {
    float x = 0, vel = 0;
    for (int i = 0; i < 60; ++i) x = smoothDamp(x, 100, vel, 0.1f, 5, kFrame);
    EXPECT_LE(x, 5.5f);  // about a second at 5 a second
    EXPECT_GT(x, 4.0f);

    // With no time passed there is no rate to work out, and dividing by the step would spoil the
    // velocity. Both position and velocity must stay as they were.
    vel = 2;
    EXPECT_EQ(smoothDamp(3, 3, vel, 0.3f, kInfinity, 0), 3);
    EXPECT_EQ(vel, 2);
}

TEST(SmoothDamp, AngleGoesThroughZero) {
    float a = 350, vel = 0;
    for (int i = 0; i < 300; ++i) {
        float next = smoothDampAngle(a, 10, vel, 0.2f, kInfinity, kFrame);
        // Holds only because the angle runs on past 360 to 370; wrapping to 0 would look like a
        // step back.
        ASSERT_GE(next, a);
        a = next;
    }
    EXPECT_NEAR(a, 370, 1e-3f);
}

TEST(SmoothDamp, VectorSettlesWithoutOvershoot) {
    Vec3 p{0, 0, 0}, target{3, -4, 12}, vel{0, 0, 0};
    float last = distance(p, target);
    for (int i = 0; i < 300; ++i) {
        p = smoothDamp(p, target, vel, 0.25f, kInfinity, kFrame);
        float d = distance(p, target);
        ASSERT_LE(d, last);
        // The start is the origin, so target is also the direction of travel, and the product
        // turns negative once p has passed it. The small allowance is for rounding.
        ASSERT_GE(dot(target - p, target), -1e-5f);  // never past it
        last = d;
    }
    EXPECT_LT(last, 1e-3f);
}

}  // namespace
}  // namespace engine
