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
    wall->addComponent<BoxCollider>()->size = {4, 2, p.thickness};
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
