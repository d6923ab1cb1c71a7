// The trick poses on a generated moped: the chosen pose eases the rider's limbs toward the
// pose targets of the template, the rider learns the pose, and pose 0 puts the limbs back.
#include <gtest/gtest.h>

#include "game/riding/BikeAnimation.h"
#include "ride_harness.h"

namespace {

class TrickPose : public ride_test::RideHarness {};

TEST_F(TrickPose, LimbsMoveTowardTheTemplatesPoseTargets) {
    game::BikeControl& b = ride();
    struct Case {
        int pose;
        engine::GameObject *limb, *target;
    };
    const Case cases[] = {
        {1, b.leftarm.get(), b.leftarm2.get()},     {2, b.LeftFoot.get(), b.LeftFoot2.get()},
        {2, b.RightFoot.get(), b.RightFoot2.get()}, {3, b.LeftFoot.get(), b.LeftFoot3.get()},
        {3, b.RightFoot.get(), b.RightFoot3.get()}, {4, b.LeftFoot.get(), b.LeftFoot4.get()},
        {4, b.RightFoot.get(), b.RightFoot4.get()}};
    auto* rider = b.playerr ? b.playerr->getComponent<game::BikeAnimation>() : nullptr;
    ASSERT_NE(rider, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        ASSERT_NE(c.limb, nullptr);
        ASSERT_NE(c.target, nullptr) << "the template sets the pose target";
        b.createstuntnew(0);
        e.frame();
        const engine::Vec3 rest = c.limb->localPosition();
        const float away = (c.limb->position() - c.target->position()).length();
        ASSERT_GT(away, 0.1f) << "the pose target is away from the limb's rest place";
        b.createstuntnew(c.pose);
        EXPECT_EQ(rider->onkostuntti, c.pose);
        EXPECT_EQ(b.stunt, 1);
        e.runSeconds(0.3);
        EXPECT_LT((c.limb->position() - c.target->position()).length(), 0.1f * away);
        b.createstuntnew(0);
        EXPECT_EQ(rider->onkostuntti, 0);
        EXPECT_NEAR((c.limb->localPosition() - rest).length(), 0, 1e-4f);
    }
}

}  // namespace
