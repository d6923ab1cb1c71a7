// Static colliders built while the world is already stepping: a body driven into one meets it,
// both sides hear of it once, and it does not come out on the far side.
#include "physics_fixture.h"

namespace physics_test {

struct WallCase {
    const char* name;
    bool placedFirst;  // the object is placed before its collider is added
    Vec3 scale;
    float yaw;
    int stepsBefore;
    float speed = 8;
    float thickness = 0.5f;
};

class RuntimeWall : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(RuntimeWall, BodyDrivenIntoItCollidesOnce) {
    const WallCase& p = GetParam();
    ground();
    GameObject* mover = box("mover", {0, 0.5f, 0}, {0.5f, 0.8f, 1.35f});
    auto* mr = mover->addComponent<Recorder>();
    auto* rb = mover->getComponent<Rigidbody>();
    steps(p.stepsBefore);
    GameObject* wall = scene().create("wall");
    if (p.placedFirst) wall->setPosition({0, 1, 6});
    wall->setLocalScale(p.scale);
    wall->setRotation(Quat::euler(0, p.yaw, 0));
    wall->addComponent<BoxCollider>()->setSize({4, 2, p.thickness});
    if (!p.placedFirst) wall->setPosition({0, 1, 6});
    auto* wr = wall->addComponent<Recorder>();
    for (int i = 0; i < 60; ++i) {
        rb->setVelocity({0, rb->velocity().y, p.speed});
        steps(1);
    }
    EXPECT_EQ(mr->enter, 2) << "the ground, then the wall";
    EXPECT_EQ(wr->enter, 1);
    EXPECT_EQ(wr->exit, 0);
    EXPECT_LT(mover->position().z, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, RuntimeWall,
    ::testing::Values(WallCase{"plain", true, {1, 1, 1}, 0, 20},
                      WallCase{"placedAfterCollider", false, {1, 1, 1}, 0, 20},
                      WallCase{"scaled", true, {1, 1, 2}, 0, 20},
                      WallCase{"turned", true, {1, 1, 1}, 90, 20},
                      WallCase{"beforeFirstStep", true, {1, 1, 1}, 0, 0},
                      WallCase{"thinAndFast", true, {1, 1, 1}, 0, 20, 40, 0.1f},
                      WallCase{"thinAndFaster", true, {1, 1, 1}, 0, 20, 80, 0.1f}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace physics_test

namespace physics_test {

// Statics that stood still for many steps (their bounds are left alone meanwhile) are still met
// where they stand and, once moved, where they were moved to; a zone of collider-only objects
// hears nothing of the statics it overlaps, only of a body.
TEST_F(PhysicsTest, StandingStaticsAreMetWhereTheyAreAfterLongAndAfterAMove) {
    ground();
    GameObject* zone = scene().create("zone");
    zone->setPosition({0, 1, 0});
    auto* zc = zone->addComponent<BoxCollider>();
    zc->setSize({30, 2, 30});
    zc->setTrigger(true);
    auto* zr = zone->addComponent<Recorder>();
    std::vector<GameObject*> props;
    for (int i = 0; i < 10; ++i) props.push_back(box("prop", {-10.0f + 2 * i, 0.5f, 8}, {1, 1, 1}, 0));
    steps(200);
    EXPECT_EQ(zr->tEnter, 0) << "no body, no trigger";
    // A prop moved after 200 steps stands in the path of a body; the old place is empty.
    props[5]->setPosition({0, 0.5f, 4});
    GameObject* mover = box("mover", {0, 0.5f, 0}, {0.5f, 0.8f, 1.0f});
    auto* rb = mover->getComponent<Rigidbody>();
    auto* mr = mover->addComponent<Recorder>();
    for (int i = 0; i < 60; ++i) {
        rb->setVelocity({0, rb->velocity().y, 6});
        steps(1);
    }
    EXPECT_LT(mover->position().z, 4) << "stopped by the moved prop";
    EXPECT_EQ(zr->tEnter, 1);
    EXPECT_EQ(zr->others.back(), "mover");
    ASSERT_FALSE(mr->others.empty());
    EXPECT_EQ(mr->others.back(), "prop");
}

}  // namespace physics_test
