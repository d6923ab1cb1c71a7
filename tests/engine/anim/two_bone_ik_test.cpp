#include "engine/anim/two_bone_ik.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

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

// The joints' positions found together are, to the bit, what each bone's own position()
// says: the solver's answer must not depend on how the walk was done.
TEST(TwoBoneIK, ChainPositionsAreEachBonesOwnPositionToTheBit) {
    engine::Engine e{engine::EngineConfig{}};
    engine::Scene& s = e.scene();
    auto* body = s.create("body");
    body->setPosition({3.1f, -0.7f, 12.9f});
    body->setEulerAngles({13, 201, -7});
    body->setLocalScale({1.1f, 0.9f, 1.3f});
    auto* chest = s.create("chest", body);
    chest->setLocalPosition({0.02f, 1.45f, -0.1f});
    chest->setLocalEulerAngles({-21, 4, 33});
    auto* upper = s.create("upper", chest);
    upper->setLocalPosition({0.2f, 0.15f, 0});
    upper->setLocalEulerAngles({40, -10, 75});
    auto* lower = s.create("lower", upper);
    lower->setLocalPosition({0.3f, 0, 0});
    lower->setLocalEulerAngles({0, 55, 0});
    lower->setLocalScale({0.8f, 1, 1});
    auto* end = s.create("end", lower);
    end->setLocalPosition({0.27f, 0.01f, 0});
    auto* loose = s.create("loose", chest);  // not under the lower bone: walked one by one
    loose->setLocalPosition({-0.4f, 0.2f, 0.1f});
    for (engine::GameObject* last : {end, loose}) {
        const engine::TwoBoneChain c = engine::chainPositions(*upper, *lower, *last);
        EXPECT_EQ(c.root, upper->position());
        EXPECT_EQ(c.mid, lower->position());
        EXPECT_EQ(c.end, last->position());
    }
}

}  // namespace
