// Our wheel on the dyno body: settling, rigid wheels, drive and spin, braking, steering,
// landing, and set-up read from a scene file.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/assets/registry.h"
#include "engine/physics/dyno_rig.h"
#include "physics_fixture.h"

namespace physics_test {

class WheelTest : public PhysicsTest {
  protected:
    DynoRig rig(float travel = 0.3f, float height = 0.45f) {
        DynoOptions o;
        o.travel = travel;
        o.height = height;
        return buildDyno(scene(), o);
    }
    float forwardSpeed(const DynoRig& r) { return dot(r.rb->velocity(), r.body->forward()); }
};

TEST_F(WheelTest, SettlesWithinASecondNearItsTarget) {
    DynoRig r = rig();
    int bounces = 0;
    float lastV = 0;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        float v = r.rb->velocity().y;
        if (lastV < -0.05f && v >= 0) ++bounces;  // turned from falling to rising
        lastV = v;
    }
    EXPECT_LE(bounces, 2);
    EXPECT_NEAR(r.rb->velocity().y, 0, 0.05f);
    for (WheelCollider* w : {r.front, r.rear}) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->compression(), 0.8f * 0.3f, 0.03f);
        EXPECT_NEAR(w->sprungMass(), 500, 1);
    }
    WheelHit hit;
    ASSERT_TRUE(r.front->getGroundHit(hit));
    EXPECT_NEAR(hit.force, 500 * 9.81f, 200);
    EXPECT_EQ(hit.collider->obj().name(), "Ground");
}

TEST_F(WheelTest, RigidWheelStandsStill) {
    DynoRig r = rig(0, 0.31f);
    steps(100);
    // It sits a little above the wheel radius (the spring's preload reach) and stays there.
    EXPECT_NEAR(r.body->position().y, 0.31f, 0.03f);
    EXPECT_NEAR(r.rb->velocity().y, 0, 0.03f);
    EXPECT_NEAR(r.rb->angularVelocity().length(), 0, 0.05f);
    float pitch = r.body->eulerAngles().x;
    EXPECT_LT(std::min(pitch, 360 - pitch), 0.5f);
}

TEST_F(WheelTest, ModerateTorqueGripsHighTorqueSpins) {
    struct Case {
        float torque;
        bool spins;
    } cases[] = {{600, false}, {20000, true}};
    for (const Case& c : cases) {
        DynoRig r = rig();
        steps(40);
        r.rear->motorTorque = c.torque;
        float maxSlip = 0;
        for (int i = 0; i < 50; ++i) {
            steps(1);
            WheelHit h;
            if (r.rear->getGroundHit(h)) maxSlip = std::max(maxSlip, h.forwardSlip);
        }
        EXPECT_GT(forwardSpeed(r), 0.5f) << c.torque;
        if (c.spins)
            EXPECT_GT(maxSlip, r.rear->forwardFriction.extremumSlip) << c.torque;
        else
            EXPECT_LT(maxSlip, r.rear->forwardFriction.extremumSlip) << c.torque;
        EXPECT_GT(r.rear->rpm(), 0);
        scene().destroy(r.body);
        scene().destroy(r.ground);
        steps(1);
    }
}

TEST_F(WheelTest, FullBrakeStopsInAStraightLine) {
    DynoRig r = rig();
    steps(40);
    r.rb->setVelocity(r.body->forward() * 15);
    steps(1);
    r.front->brakeTorque = r.rear->brakeTorque = 8000;
    steps(200);
    EXPECT_NEAR(r.rb->velocity().length(), 0, 0.05f);
    EXPECT_NEAR(r.body->position().x, 0, 0.05f);
    EXPECT_NEAR(r.body->eulerAngles().y, 0, 0.5f);
    EXPECT_NEAR(r.front->rpm(), 0, 1e-3f);
}

TEST_F(WheelTest, SteeringYawsWithoutASlide) {
    DynoRig r = rig();
    steps(40);
    r.rb->setVelocity({0, 0, 10});
    r.rear->motorTorque = 300;  // hold the speed roughly
    steps(1);
    r.front->steerAngle = 10;
    steps(50);
    EXPECT_GT(r.body->eulerAngles().y, 10);  // turned right
    EXPECT_LT(r.body->eulerAngles().y, 180);
    Vec3 local = r.body->inverseTransformDirection(r.rb->velocity());
    EXPECT_LT(std::abs(local.x), 0.1f * std::abs(local.z));  // the body goes where it points
    WheelHit h;
    ASSERT_TRUE(r.front->getGroundHit(h));
    EXPECT_LT(std::abs(h.sidewaysSlip), r.front->sidewaysFriction.extremumSlip);
}

TEST_F(WheelTest, DroppedFromAMetreLandsAndSettles) {
    DynoRig r = rig(0.3f, 1.45f);
    steps(20);
    EXPECT_FALSE(r.front->isGrounded());
    steps(80);
    EXPECT_TRUE(r.front->isGrounded() && r.rear->isGrounded());
    // Free wheels may keep rolling from the landing; up and down it has come to rest.
    EXPECT_NEAR(r.rb->velocity().y, 0, 0.02f);
    EXPECT_NEAR(r.body->position().y, 0.36f, 0.03f);
    EXPECT_NEAR(r.front->compression(), 0.24f, 0.03f);
}

// The wheel's object can go away mid-ride (a crash): the body carries on without it.
TEST_F(WheelTest, DestroyedWheelLeavesTheBodyAlone) {
    DynoRig r = rig();
    steps(20);
    scene().destroy(r.front->gameObject());
    steps(30);
    EXPECT_TRUE(r.rear->isGrounded());
}

TEST_F(WheelTest, CurveRisesToItsExtremumAndStaysFlatPastTheAsymptote) {
    WheelFrictionCurve c{0.8f, 2.0f, 1.6f, 1.0f, 1.0f};
    EXPECT_FLOAT_EQ(c.evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.evaluate(0.8f), 2);
    EXPECT_FLOAT_EQ(c.evaluate(-0.8f), 2);
    EXPECT_FLOAT_EQ(c.evaluate(1.6f), 1);
    EXPECT_FLOAT_EQ(c.evaluate(5), 1);
    EXPECT_GT(c.evaluate(0.4f), 1);
    EXPECT_LT(c.evaluate(0.4f), 2);
    c.stiffness = 5;
    EXPECT_FLOAT_EQ(c.evaluate(0.8f), 10);
    WheelFrictionCurve rising{0.4f, 1.0f, 1.0f, 1.5f, 1.0f};  // grip still rising past the "peak"
    EXPECT_GT(rising.evaluate(0.7f), 1.0f);
    EXPECT_FLOAT_EQ(rising.evaluate(2), 1.5f);
}

TEST_F(WheelTest, SetUpFromAFile) {
    const ClassInfo* cls = Registry::get().find("WheelCollider");
    ASSERT_NE(cls, nullptr);
    GameObject* o = scene().create("w", nullptr, false);
    auto* w = o->addComponent<WheelCollider>();
    nlohmann::json spring = {{"spring", 1}, {"damper", 2}, {"targetPosition", 0.5}};
    nlohmann::json curve = {{"extremumSlip", 0.3}, {"stiffness", 4}};
    LoadContext ctx(&e, "test");
    for (auto& f : cls->fields) {
        if (f.name == "suspensionSpring") f.read(*w, spring, ctx);
        if (f.name == "forwardFriction") f.read(*w, curve, ctx);
    }
    EXPECT_FLOAT_EQ(w->suspensionSpring.damper, 2);
    EXPECT_FLOAT_EQ(w->suspensionSpring.targetPosition, 0.5f);
    EXPECT_FLOAT_EQ(w->forwardFriction.extremumSlip, 0.3f);
    EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 4);
    EXPECT_FLOAT_EQ(w->forwardFriction.extremumValue, 1);  // untouched
}

}  // namespace physics_test
