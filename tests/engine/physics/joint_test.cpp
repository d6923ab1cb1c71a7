// Joints: cone and twist limits under gravity, a hinge's single axis, a fixed pair, collision
// between joined bodies on and off, and joints whose bodies go away.
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

namespace physics_test {

namespace {
float degreesBetween(Vec3 a, Vec3 b) {
    float c = std::clamp(dot(a.normalized(), b.normalized()), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}
}  // namespace

class JointTest : public PhysicsTest {
  protected:
    // A kinematic post, and a 1 m bar sticking out from its side along x, free to fall.
    GameObject* post() {
        GameObject* p = box("post", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
        p->getComponent<Rigidbody>()->isKinematic = true;
        return p;
    }
    GameObject* bar(Vec3 at, float mass = 2) { return box("bar", at, {1, 0.1f, 0.1f}, mass); }
};

TEST_F(JointTest, ConeTwistHoldsTheBarWithinItsSwingLimit) {
    GameObject* p = post();
    GameObject* b = bar({0.6f, 3, 0});
    auto* j = b->addComponent<CharacterJoint>();
    j->connectedBody = p->getComponent<Rigidbody>();
    j->anchor = {-0.5f, 0, 0};  // the bar's inner end
    j->axis = {1, 0, 0};        // twist along the bar
    j->swing1Limit = j->swing2Limit = 30;
    j->twistLimit = 10;
    Vec3 anchor = b->transformPoint(j->anchor);
    float worst = 0, gap = 0;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        worst = std::max(worst, degreesBetween(b->right(), {1, 0, 0}));
        gap = std::max(gap, distance(b->transformPoint(j->anchor), anchor));
    }
    EXPECT_TRUE(j->holding());
    EXPECT_EQ(world().jointCount(), 1);
    EXPECT_GT(worst, 25);  // gravity took it down to the cone's edge ...
    EXPECT_LT(worst, 33);  // ... and no further
    EXPECT_LT(b->transformPoint({0.5f, 0, 0}).y, 3 - 0.4f);  // the outer end hangs
    EXPECT_LT(gap, 0.02f);
}

TEST_F(JointTest, HingeTurnsOnlyAboutItsAxis) {
    GameObject* b = box("door", {0, 2, 0}, {0.1f, 1, 0.6f}, 5);
    auto* h = b->addComponent<HingeJoint>();  // held to the world along its top edge
    h->anchor = {0, 0.5f, 0};
    h->axis = {1, 0, 0};
    steps(1);
    auto* rb = b->getComponent<Rigidbody>();
    rb->setAngularVelocity({4, 5, 6});  // a shove every which way
    rb->setVelocity({2, 1, 3});
    float worstAxis = 0, gap = 0, swing = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        worstAxis = std::max(worstAxis, degreesBetween(b->right(), {1, 0, 0}));
        gap = std::max(gap, distance(b->transformPoint(h->anchor), {0, 2.5f, 0}));
        swing = std::max(swing, degreesBetween(b->up(), {0, 1, 0}));
    }
    EXPECT_LT(worstAxis, 1.0f);
    EXPECT_LT(gap, 0.02f);
    EXPECT_GT(swing, 20);

    // With limits it stops at them.
    h->useLimits = true;
    h->minAngle = -10;
    h->maxAngle = 10;
    b->setPositionAndRotation({0, 2, 0}, Quat::identity());
    rb->setVelocity({});
    rb->setAngularVelocity({});
    steps(1);
    rb->setAngularVelocity({6, 0, 0});  // about the hinge: free, it would swing past 90
    rb->setVelocity({0, 0, -3});
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        widest = std::max(widest, degreesBetween(b->up(), {0, 1, 0}));
    }
    EXPECT_GT(widest, 8);
    EXPECT_LT(widest, 10 + 7);  // a step's travel at 6 rad/s may pass the limit before it bites
}

TEST_F(JointTest, FixedPairFallsAsOne) {
    ground();
    GameObject* a = box("a", {0, 2, 0});
    GameObject* b = box("b", {1.2f, 2.3f, 0}, {1, 1, 1}, 3);
    b->addComponent<FixedJoint>()->connectedBody = a->getComponent<Rigidbody>();
    b->getComponent<Rigidbody>()->setAngularVelocity({0, 0, 3});
    Vec3 rel = a->inverseTransformPoint(b->position());
    steps(100);
    EXPECT_LT(a->position().y, 1.5f);  // it came down
    EXPECT_LT(distance(a->inverseTransformPoint(b->position()), rel), 0.02f);
    EXPECT_LT(degreesBetween(a->right(), b->right()), 1.0f);
}

TEST_F(JointTest, JoinedBodiesCollideOnlyWhenAsked) {
    for (bool collide : {false, true}) {
        GameObject* a = box("a", {0, 0, 0});
        GameObject* b = box("b", {0.9f, 0, 0});  // overlapping by 0.1
        for (GameObject* o : {a, b}) o->getComponent<Rigidbody>()->useGravity = false;
        auto* rec = b->addComponent<Recorder>();
        auto* j = b->addComponent<CharacterJoint>();
        j->connectedBody = a->getComponent<Rigidbody>();
        j->enableCollision = collide;
        steps(5);
        EXPECT_EQ(rec->enter > 0, collide) << collide;
        scene().destroy(a);
        scene().destroy(b);
        steps(1);
    }
}

TEST_F(JointTest, JointLetsGoWhenItsBodyGoes) {
    GameObject* p = post();
    GameObject* b = bar({0.6f, 3, 0});
    auto* j = b->addComponent<HingeJoint>();
    j->connectedBody = p->getComponent<Rigidbody>();
    j->anchor = {-0.5f, 0, 0};
    j->axis = {0, 0, 1};
    steps(10);
    ASSERT_EQ(world().jointCount(), 1);
    scene().destroy(p);
    steps(30);
    EXPECT_EQ(world().jointCount(), 0);
    EXPECT_EQ(b->getComponent<HingeJoint>(), nullptr);          // the joint went with its body
    EXPECT_LT(b->getComponent<Rigidbody>()->velocity().y, -4);  // falling free

    // And the other way: the joint's own object goes, its partner stays.
    GameObject* p2 = post();
    GameObject* b2 = bar({0.6f, 3, 0});
    b2->addComponent<FixedJoint>()->connectedBody = p2->getComponent<Rigidbody>();
    steps(5);
    ASSERT_EQ(world().jointCount(), 1);
    scene().destroy(b2);
    steps(5);
    EXPECT_EQ(world().jointCount(), 0);
    EXPECT_NEAR(p2->position().y, 3, 1e-4f);
}

}  // namespace physics_test
