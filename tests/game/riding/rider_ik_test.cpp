// The rider on the moped: hands on the grips and feet on the pegs after the animator's IK pass,
// the throttle grip chosen by throttle and wheelie, the garage's rider rule.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidIK.h"
#include "engine/anim/Ragdoll.h"
#include "game/riding/BikeAnimation.h"
#include "tests/game/asset_engine.h"
#include "tests/game/riding/ride_harness.h"

namespace {

using engine::IKGoal;

class RiderIK : public ride_test::RideHarness {
  protected:
    engine::GameObject& rider() { return *bike().bikeSetting.bikerMan; }
    game::BikeAnimation& anim() { return *rider().getComponent<game::BikeAnimation>(); }
    engine::HumanoidIK& ik() { return *rider().getComponent<engine::HumanoidIK>(); }
    engine::GameObject& target(const char* name) { return *rider().parent()->findChild(name); }
    static float gap(engine::Vec3 a, engine::Vec3 b) { return (a - b).length(); }
};

TEST_F(RiderIK, HandsAndFeetReachTheirTargetsWhileRiding) {
    ride();
    throttle(2.0, 0.6f);
    ASSERT_GT(bike().speed, 1) << "the left foot is pinned only when moving";
    engine::GameObject& mount = *rider().parent();
    struct Limb {
        IKGoal goal;
        engine::GameObject* target;
    } limbs[] = {{IKGoal::LeftHand, mount.findChild("Steer")->findChild("lefthand")},
                 {IKGoal::RightHand, mount.findChild("Steer")->findChild("righthandc")},
                 {IKGoal::LeftFoot, mount.findChild("leftleg")},
                 {IKGoal::RightFoot, mount.findChild("rightleg")}};
    // The pose is solved in the frame's animation pass; the next physics step moves the moped
    // on, so compare within the frame the pose was made in.
    e.frame();
    for (const Limb& l : limbs) {
        ASSERT_NE(l.target, nullptr);
        EXPECT_LT(gap(ik().endBone(l.goal)->position(), l.target->position()), 0.03f)
            << "limb " << static_cast<int>(l.goal);
    }
}

TEST_F(RiderIK, RightHandGripFollowsThrottleAndWheelie) {
    ride();
    struct Case {
        float accel, wheelie;
        const char* grip;
    } cases[] = {{0.2f, 25, "righthand"}, {0.2f, 19, "righthandc"}, {0.1f, 0, "righthand"}};
    engine::GameObject& steer = *rider().parent()->findChild("Steer");
    // Apart, so the goal shows which grip it took.
    steer.findChild("righthandc")->setLocalPosition({0.3f, 0, 0.2f});
    auto& animator = *rider().getComponent<engine::Animator>();
    for (const Case& c : cases) {
        bike().input.accelFwd = c.accel;
        bike().Wheelie = c.wheelie;
        anim().onAnimatorIK(animator);
        EXPECT_LT(gap(ik().getIKPosition(IKGoal::RightHand), steer.findChild(c.grip)->position()),
                  1e-4f)
            << c.accel << " at " << c.wheelie;
    }
}

TEST_F(RiderIK, ReversingAndStandingLeaveLimbsToTheAnimation) {
    ride();
    auto& animator = *rider().getComponent<engine::Animator>();
    for (IKGoal g : {IKGoal::LeftHand, IKGoal::RightHand, IKGoal::LeftFoot, IKGoal::RightFoot})
        ik().setIKPositionWeight(g, 0);
    // Standing still: the right foot is pinned, the left is not.
    bike().speed = 0;
    ik().setIKPosition(IKGoal::LeftFoot, {});
    anim().speed = 0;
    anim().onAnimatorIK(animator);
    EXPECT_EQ(ik().getIKPosition(IKGoal::LeftFoot), engine::Vec3{});
    EXPECT_LT(gap(ik().getIKPosition(IKGoal::RightFoot), target("rightleg").position()), 1e-4f);
    // Reversing: no foot weights raised and the right hand left where it was.
    for (IKGoal g : {IKGoal::LeftFoot, IKGoal::RightFoot}) ik().setIKPositionWeight(g, 0);
    ik().setIKPosition(IKGoal::RightHand, {});
    anim().speed = -3;
    anim().onAnimatorIK(animator);
    EXPECT_EQ(ik().getIKPositionWeight(IKGoal::LeftFoot), 0);
    EXPECT_EQ(ik().getIKPositionWeight(IKGoal::RightFoot), 0);
    EXPECT_EQ(ik().getIKPosition(IKGoal::RightHand), engine::Vec3{});
    EXPECT_EQ(ik().getIKPositionWeight(IKGoal::LeftHand), 1);
    // IK off: only the right hand's weights are written, to 0.
    anim().ikActive = false;
    anim().speed = 10;
    ik().setIKPositionWeight(IKGoal::RightHand, 1);
    anim().onAnimatorIK(animator);
    EXPECT_EQ(ik().getIKPositionWeight(IKGoal::RightHand), 0);
    EXPECT_EQ(ik().getIKPositionWeight(IKGoal::LeftHand), 1);
}

TEST_F(RiderIK, AnimatorGetsSignedSpeedAndSteering) {
    ride();
    throttle(1.0, 0.6f);
    auto& animator = *rider().getComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), bike().speed);
    EXPECT_FLOAT_EQ(animator.getFloat("right"), bike().balance.steer);
    EXPECT_TRUE(animator.getBool("grounded"));
    EXPECT_FALSE(rider().getComponent<engine::Ragdoll>()->ragdollActive());
}

TEST(RiderInGarage, OnlyTheStandRiderStays) {
    engine::Engine e(game_test::assetConfig());
    engine::logtail::setQuiet(true);
    e.loadSceneNow(0);
    engine::GameObject* moped = e.scene().instantiate("mopo0");
    engine::GameObject* rider = moped->findChild("MainBody/MainBody2/Player");
    ASSERT_NE(rider, nullptr);
    EXPECT_TRUE(rider->destroyed());
    engine::GameObject* shown = e.scene().create("esilla");
    shown->addComponent<game::BikeAnimation>();
    e.frame();
    EXPECT_FALSE(shown->destroyed());
    engine::logtail::setQuiet(false);
}

}  // namespace
