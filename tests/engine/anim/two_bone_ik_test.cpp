#include "engine/anim/two_bone_ik.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// An arm of 0.3 m and 0.27 m along x from the origin.
const engine::TwoBoneChain kArm{{0, 0, 0}, {0.3f, 0, 0}, {0.57f, 0, 0}};

float dist(Vec3 a, Vec3 b) {
    return (a - b).length();
}

TEST(TwoBoneIK, ReachesReachableTargetsWithinACentimetre) {
    const Vec3 targets[] = {{0.3f, 0.2f, 0.1f}, {0.1f, -0.2f, 0.3f}, {-0.2f, 0.3f, 0},
                            {0.4f, 0, 0},       {0.05f, 0.05f, 0},   {0, 0, -0.5f}};
    for (Vec3 t : targets) {
        SCOPED_TRACE(testing::Message() << t.x << " " << t.y << " " << t.z);
        auto r = engine::solveTwoBone(kArm, t, {0, 0, -1});
        EXPECT_LT(dist(r.end, t), 0.01f);
        EXPECT_NEAR(dist(r.mid, kArm.root), 0.3f, 1e-4f);  // bones keep their lengths
        EXPECT_NEAR(dist(r.end, r.mid), 0.27f, 1e-4f);
        // The turns carry the bones to the solved joints.
        Vec3 mid = kArm.root + r.rootTurn * (kArm.mid - kArm.root);
        Vec3 end = mid + r.midTurn * (r.rootTurn * (kArm.end - kArm.mid));
        EXPECT_LT(dist(mid, r.mid), 1e-4f);
        EXPECT_LT(dist(end, r.end), 1e-3f);
    }
}

TEST(TwoBoneIK, BendsTowardsTheHint) {
    auto r = engine::solveTwoBone(kArm, {0.4f, 0, 0}, {0, 0, -1});
    EXPECT_LT(r.mid.z, -0.05f);
    EXPECT_NEAR(r.mid.y, 0, 1e-4f);
}

TEST(TwoBoneIK, OutOfReachStraightensTheChainTowardsTheTarget) {
    const Vec3 targets[] = {{2, 0, 0}, {0, 3, 0}, {1, 1, -1}};
    for (Vec3 t : targets) {
        auto r = engine::solveTwoBone(kArm, t, {0, 0, -1});
        Vec3 dir = t.normalized();
        EXPECT_LT(dist(r.end, dir * 0.57f), 1e-3f);
        EXPECT_LT(dist(r.mid, dir * 0.3f), 1e-3f);
    }
}

}  // namespace
