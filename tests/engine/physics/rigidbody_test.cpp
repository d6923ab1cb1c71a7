// Bodies: constraint bits, drag law, force modes, own-axis forces, teleports, centre of mass
// and fast bodies against thin walls.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {

// Each test builds bodies with the fixture, steps the world and compares the motion with values
// worked out by hand for a step of 0.02 s. Gravity is switched off in all but the kinematic test,
// so that only the effect under test changes a velocity. The world is stepped at least once before
// a test sets a velocity, adds a force or moves a body, and the effect is read after further
// steps. The constraint test runs once for each row of the table below it.
struct ConstraintCase {
    // As the table pairs them, 2, 4 and 8 freeze position on x, y and z, and 16, 32 and 64 freeze
    // rotation on x, y and z. So 42 = 2 + 8 + 32 holds x and z in place and stops the spin about
    // y.
    int bits;
    bool posX, posY, posZ;  // frozen
    bool rotX, rotY, rotZ;
};

class Constraints : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

// A body pushed along every axis and spun about every own axis moves only where its bits allow;
// clearing the bits releases it.
TEST_P(Constraints, HoldWhatTheirBitsSay) {
    const ConstraintCase& c = GetParam();
    GameObject* o = box("b", {0, 5, 0});
    auto* rb = o->getComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->constraints = c.bits;
    steps(1);
    Vec3 p0 = o->position();
    rb->setVelocity({1, 1, 1});
    rb->setAngularVelocity({1, 1, 1});
    steps(10);
    Vec3 d = o->position() - p0;
    // The comparison works both ways: a frozen axis must not move and a free one must. Ten steps
    // at 1 m/s cover about 0.2, far above the 1e-4 limit.
    EXPECT_EQ(std::abs(d.x) < 1e-4f, c.posX) << c.bits;
    EXPECT_EQ(std::abs(d.y) < 1e-4f, c.posY) << c.bits;
    EXPECT_EQ(std::abs(d.z) < 1e-4f, c.posZ) << c.bits;
    // The rotation bits are checked about the body's own axes, so the world angular velocity is
    // turned into the body's frame first.
    Vec3 wl = o->rotation().inverse() * rb->angularVelocity();
    EXPECT_EQ(std::abs(wl.x) < 1e-4f, c.rotX) << c.bits;
    EXPECT_EQ(std::abs(wl.y) < 1e-4f, c.rotY) << c.bits;
    EXPECT_EQ(std::abs(wl.z) < 1e-4f, c.rotZ) << c.bits;

    rb->constraints = 0;
    steps(1);
    rb->setVelocity({1, 1, 1});
    rb->setAngularVelocity({1, 1, 1});
    Vec3 p1 = o->position();
    steps(5);
    Vec3 d1 = o->position() - p1;
    // Taking the smallest of the three makes one axis that is still held enough to fail. Five
    // steps at 1 m/s give about 0.1, twice the limit.
    EXPECT_GT(std::min({std::abs(d1.x), std::abs(d1.y), std::abs(d1.z)}), 0.05f);
    Vec3 w1 = o->rotation().inverse() * rb->angularVelocity();
    EXPECT_GT(std::min({std::abs(w1.x), std::abs(w1.y), std::abs(w1.z)}), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    GameNumbers, Constraints,
    ::testing::Values(ConstraintCase{0, false, false, false, false, false, false},
                      ConstraintCase{14, true, true, true, false, false, false},
                      ConstraintCase{42, true, false, true, false, true, false},
                      ConstraintCase{64, false, false, false, false, false, true},
                      ConstraintCase{106, true, false, true, false, true, true},
                      ConstraintCase{122, true, false, true, true, true, true},
                      ConstraintCase{126, true, true, true, true, true, true}));

TEST_F(PhysicsTest, DragFollowsOurLaw) {
    GameObject* o = box("b", {0, 5, 0});
    auto* rb = o->getComponent<Rigidbody>();
    rb->useGravity = false;
    rb->drag = 3;
    rb->angularDrag = 10;
    steps(1);
    rb->setVelocity({10, 0, 0});
    rb->setAngularVelocity({0, 2, 0});
    steps(5);
    // Each step multiplies the velocity by 1 - drag * dt. Here that is 0.94 to the fifth, so 10
    // falls to about 7.34; the spin keeps 0.8 to the fifth, so 2 falls to about 0.655.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 - 3 * 0.02f, 5), 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().y, 2 * std::pow(1 - 10 * 0.02f, 5), 1e-3f);
    rb->drag = 100;  // beyond 1/dt the body simply stops
    steps(1);
    // Unclamped, the factor would be 1 - 100 * 0.02 = -1 and the body would fly back at full
    // speed, so the factor has to stop at zero.
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
}

TEST_F(PhysicsTest, ForceModesScaleAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        // Force and Impulse divide by the mass, Force and Acceleration are scaled by the step:
        // 0.1, 5, 0.2 and 10 in the order of the table.
        float expectedVelocity;  // after one step, mass 2, input 10
    } cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                 {ForceMode::Impulse, 10.0f / 2},
                 {ForceMode::Acceleration, 10.0f * 0.02f},
                 {ForceMode::VelocityChange, 10.0f}};
    int i = 0;
    for (const Case& c : cases) {
        // Bodies from earlier cases stay in the scene and drift along +x, so each new one starts 5
        // further on.
        GameObject* o = box("b" + std::to_string(i), {float(i) * 5, 5, 0});
        ++i;
        auto* rb = o->getComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        steps(1);
        rb->addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-4f) << int(c.mode);
        steps(1);  // a force lasts one step, an impulse is not repeated
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-4f) << int(c.mode);
    }
}

TEST_F(PhysicsTest, RelativeForcesFollowTheBodysAxes) {
    GameObject* o = box("b", {0, 5, 0});
    o->setRotation(Quat::euler(0, 90, 0));  // forward now points along +x
    auto* rb = o->getComponent<Rigidbody>();
    rb->useGravity = false;
    steps(1);
    rb->addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    rb->addRelativeTorque({0, 1, 0}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
    // The turn about y leaves the y axis as it was, so the torque adds 1 rad/s. The body's angular
    // drag was not set here; the expected value allows for 0.05 over one step, which leaves 0.999.
    EXPECT_NEAR(rb->angularVelocity().y, 1 * (1 - 0.05f * 0.02f), 1e-3f);
}

TEST_F(PhysicsTest, TransformWritesTeleportAndKeepVelocity) {
    GameObject* o = box("b", {0, 5, 0});
    auto* rb = o->getComponent<Rigidbody>();
    rb->useGravity = false;
    steps(1);
    rb->setVelocity({0, 0, 2});
    steps(1);
    // The step before carried the body to about z 0.04; writing z 0 discards that, so the position
    // checked below comes from the last step alone.
    o->setPosition({50, 5, 0});
    o->setRotation(Quat::euler(0, 45, 0));
    steps(1);
    EXPECT_NEAR(o->position().x, 50, 1e-4f);
    EXPECT_NEAR(o->position().z, 2 * 0.02f, 1e-3f);  // placed at z 0, then one step
    // The velocity is in world space, so turning the body by 45 degrees does not turn its motion.
    EXPECT_NEAR(rb->velocity().z, 2, 1e-4f);
    EXPECT_NEAR(o->eulerAngles().y, 45, 0.01f);
}

// Moving the centre of mass leaves the object where it is; setting the same value again is free.
TEST_F(PhysicsTest, CentreOfMassMovesTheMassNotTheObject) {
    GameObject* o = box("b", {0, 5, 0});
    auto* rb = o->getComponent<Rigidbody>();
    rb->useGravity = false;
    steps(1);
    rb->setCenterOfMass({0, -0.6f, 0});
    steps(1);
    EXPECT_NEAR(o->position().y, 5, 1e-5f);
    // The centre is given in the body's own space: 5 - 0.6 = 4.4 in the world while the body is
    // unrotated.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 4.4f, 1e-5f);
    // A push off the centre of mass now turns the body about the new point.
    rb->addForceAtPosition({0, 0, 100}, {0, 5, 0}, ForceMode::Impulse);
    steps(1);
    // The push acts 0.6 above the new centre, so an impulse of 100 along +z gives a turning
    // impulse of 0.6 * 100 = 60 about +x.
    EXPECT_GT(rb->angularVelocity().x, 0.1f);  // pushed forward above the centre: pitches
    rb->setCenterOfMass({0, -0.6f, 0});
    EXPECT_NEAR(rb->centerOfMass().y, -0.6f, 1e-6f);
}

TEST_F(PhysicsTest, FastBodyDoesNotTunnelThroughThinWall) {
    box("Wall", {0, 1, 10}, {10, 10, 0.5f}, 0);
    GameObject* o = box("bullet", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    auto* rb = o->getComponent<Rigidbody>();
    rb->useGravity = false;
    steps(1);
    // At 75 m/s the body covers 1.5 a step, more than the wall and the body are thick together
    // (0.5 + 0.5), so checking only the end positions of steps could miss the wall. Unhindered, 20
    // steps would take it to z 30.
    rb->setVelocity({0, 0, 75});
    steps(20);
    EXPECT_LT(o->position().z, 10.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsMovesAndPushes) {
    ground();
    GameObject* k = box("pusher", {0, 0.5f, -2});
    auto* kr = k->getComponent<Rigidbody>();
    kr->isKinematic = true;
    GameObject* b = box("pushed", {0, 0.5f, 0});
    steps(5);
    for (int i = 1; i <= 50; ++i) {
        // One target is given per step, 0.05 further each time, which amounts to 2.5 m/s. The last
        // target is -2 + 50 * 0.05 = 0.5.
        kr->movePosition({0, 0.5f, -2 + i * 0.05f});
        steps(1);
    }
    EXPECT_NEAR(k->position().z, 0.5f, 1e-4f);
    // It started at z 0, so it must have been driven ahead of the pusher and not passed through.
    EXPECT_GT(b->position().z, 1.0f);
}

}  // namespace physics_test
