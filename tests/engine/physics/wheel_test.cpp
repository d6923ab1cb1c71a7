// Our wheel on the dyno body: settling, rigid wheels, drive and spin, braking, steering,
// landing, and set-up read from a scene file.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/assets/registry.h"
#include "engine/physics/dyno_rig.h"
#include "engine/physics/mesh_collider.h"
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
    static float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
    // Holds the ground speed along the heading for a while (its bounce left alone), so the wheels
    // come to roll with the body as on a dyno's rollers.
    void towAt(const DynoRig& r, float speed, int n) {
        for (int i = 0; i <= n; ++i) {
            Vec3 f = r.body->forward();
            Vec3 along = Vec3{f.x, 0, f.z}.normalized() * speed;
            r.rb->setVelocity({along.x, r.rb->velocity().y, along.z});
            if (i < n) steps(1);
        }
    }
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
    // Level and even: one wheel's spring must not answer the other's push within the step.
    EXPECT_NEAR(r.front->compression(), r.rear->compression(), 0.002f);
    EXPECT_LT(std::abs(signedAngle(r.body->eulerAngles().x)), 0.1f);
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

// Travel 0: the wheels hold the body at their radius, level, with no wobble left after the drop.
TEST_F(WheelTest, RigidWheelStandsStill) {
    DynoRig r = rig(0, 0.31f);
    steps(50);
    float worstPitch = 0, worstSpin = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        worstPitch = std::max(worstPitch, std::abs(signedAngle(r.body->eulerAngles().x)));
        worstSpin = std::max(worstSpin, r.rb->angularVelocity().length());
    }
    EXPECT_NEAR(r.body->position().y, 0.30f, 0.005f);
    EXPECT_NEAR(r.rb->velocity().y, 0, 0.005f);
    EXPECT_LT(worstPitch, 0.05f);
    EXPECT_LT(worstSpin, 0.005f);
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

// Full brake from 20 m/s, the wheels rolling with the body (towed up to speed first).
//
// Bounds from the grip: the brakes (8000 N m, 26.7 kN at the rim) beat the best the tyres can
// pull (peak 2 x a load of at most ~7 kN on the loaded front), so both wheels lock. Locked, a
// tyre sits at slip -1, past the extremum: 2 - (2 - 1) * smoothstep(0.25) = 1.84 of its load,
// and the loads add up to the weight, so the body slows at 1.84 g: 11.1 m from 20 m/s. Before
// that the brakes must first stop the wheels' own spin (45 kg m^2 each at 66.7 rad/s, as much
// as 500 kg at the rim), about half a second in which the tyres work up the rising side of the
// curve: at half the locked grip that costs some 2.5 m more. Nothing may beat the peak grip
// (2 g throughout: 10.2 m), and the spin never turns backwards.
TEST_F(WheelTest, FullBrakeStopsWithinTheGripInAStraightLine) {
    constexpr float kG = 9.81f, kSpeed = 20;
    DynoRig r = rig();
    steps(40);
    towAt(r, kSpeed, 100);
    r.front->brakeTorque = r.rear->brakeTorque = 8000;
    Vec3 from = r.body->position(), com0 = r.rb->worldCenterOfMass();
    float minRpm = 1e9f, furthest = 0, lockedFrom = -1, lockedSpeed = 0;
    int step = 0, lockedSteps = 0;
    for (; step < 200 && (step < 60 || r.rb->velocity().length() > 0.01f); ++step) {
        steps(1);
        float v = forwardSpeed(r);
        minRpm = std::min({minRpm, r.front->rpm(), r.rear->rpm()});
        furthest = std::max(furthest, r.rb->worldCenterOfMass().z - com0.z);
        bool locked = r.front->rpm() == 0 && r.rear->rpm() == 0;
        if (locked && lockedFrom < 0) {
            lockedFrom = v;
        } else if (locked && v > 2) {  // the last metres ease off as the slip fades
            lockedSpeed = v;
            ++lockedSteps;
        }
    }
    float d = distance(r.body->position(), from);
    EXPECT_GT(d, kSpeed * kSpeed / (2 * 2.0f * kG));
    EXPECT_LT(d, 14.0f);
    ASSERT_GT(lockedSteps, 10);
    float locked = (lockedFrom - lockedSpeed) / (lockedSteps * 0.02f);
    EXPECT_NEAR(locked / kG, 1.84f, 0.15f);
    EXPECT_GE(minRpm, 0);
    // Coming to rest it rocks back off its nose-dive (3.7 degrees) on the springs, which swings
    // the centre of mass, 0.16 m up, back by a centimetre; it rolls back no further.
    EXPECT_LT(furthest - (r.rb->worldCenterOfMass().z - com0.z), 0.015f);
    EXPECT_NEAR(r.rb->velocity().length(), 0, 0.05f);
    EXPECT_NEAR(r.body->position().x, from.x, 0.02f);
    EXPECT_NEAR(signedAngle(r.body->eulerAngles().y), 0, 0.2f);
    EXPECT_FLOAT_EQ(r.front->rpm(), 0);
    // It stays up on its springs throughout, never down on its body.
    EXPECT_TRUE(r.front->isGrounded() && r.rear->isGrounded());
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

// The visible wheel is read after the step: it must sit on its axle where the body is now, not
// where the step found it (at 10 m/s that is 0.2 m behind), with its steer on the body's turn.
TEST_F(WheelTest, TheVisibleWheelSitsOnItsAxleWhereTheBodyIsNow) {
    DynoRig r = rig();
    steps(40);
    r.front->steerAngle = 10;
    towAt(r, 10, 30);  // riding and turning
    ASSERT_GT(r.rb->velocity().length(), 9);
    ASSERT_GT(std::abs(r.rb->angularVelocity().y), 0.3f);
    for (WheelCollider* w : {r.front, r.rear}) {
        SCOPED_TRACE(w == r.front ? "front" : "rear");
        ASSERT_TRUE(w->isGrounded());
        const GameObject& o = w->obj();
        const Vec3 axle = o.position() + o.rotation() * w->center -
                          o.up() * (w->suspensionDistance - w->compression());
        Vec3 p;
        Quat q;
        w->getWorldPose(p, q);
        EXPECT_LT(distance(p, axle), 1e-3f);
        // The spin leaves the axle's direction alone: the body's right, turned by the steer.
        const float steer = w->steerAngle * 3.14159265f / 180;
        EXPECT_NEAR(dot(q * Vec3::right(), o.right()), std::cos(steer), 1e-4f);
        EXPECT_NEAR(dot(q * Vec3::right(), o.up()), 0, 1e-4f);
    }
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

// What the wheels stand on, under the dyno's two wheels: each case lays a slab 0.2 thick on the
// ground and the wheels must find it, or must look through it to the ground below.
TEST_F(WheelTest, WheelsStandOnEveryKindOfGroundAndLookThroughTriggersAndMaskedLayers) {
    enum Kind { StaticBox, StaticMesh, RestingBody, KinematicBody, Trigger, MaskedLayer };
    struct Case {
        const char* label;
        Kind kind;
        const char* standsOn;
    };
    const Case cases[] = {
        {"a static box", StaticBox, "slab"},
        {"a static mesh", StaticMesh, "slab"},
        {"a body at rest on the ground", RestingBody, "slab"},
        {"a kinematic body that never moves", KinematicBody, "slab"},
        {"a trigger", Trigger, "Ground"},
        {"a layer the wheels skip", MaskedLayer, "Ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine own(config());  // a world of its own for each case
        DynoOptions o;
        o.height = 0.55f;
        DynoRig r = buildDyno(own.scene(), o);
        GameObject* slab = own.scene().create("slab");
        slab->setPosition({0, 0.1f, 0});
        if (c.kind == StaticMesh) {
            slab->addComponent<MeshCollider>()->setMesh(
                {{-2, 0.1f, -2}, {2, 0.1f, -2}, {-2, 0.1f, 2}, {2, 0.1f, 2}}, {0, 2, 1, 1, 2, 3});
        } else {
            auto* box = slab->addComponent<BoxCollider>();
            box->setSize({4, 0.2f, 4});
            box->setTrigger(c.kind == Trigger);
        }
        if (c.kind == RestingBody) slab->addComponent<Rigidbody>()->mass = 5000;
        if (c.kind == KinematicBody) slab->addComponent<Rigidbody>()->isKinematic = true;
        if (c.kind == MaskedLayer) {
            slab->setLayer(8);
            for (WheelCollider* w : {r.front, r.rear}) w->layerMask = kAllLayers & ~(1 << 8);
        }
        own.runSeconds(4);  // settled; a body at rest has long gone to sleep
        if (c.kind == RestingBody) {
            EXPECT_TRUE(slab->getComponent<Rigidbody>()->isSleeping());
        }
        const float surface = std::string(c.standsOn) == "slab" ? 0.2f : 0.0f;
        for (WheelCollider* w : {r.front, r.rear}) {
            WheelHit hit;
            ASSERT_TRUE(w->getGroundHit(hit));
            EXPECT_EQ(hit.collider->obj().name(), c.standsOn);
            EXPECT_NEAR(hit.point.y, surface, 0.01f);
        }
        EXPECT_NEAR(r.body->position().y - surface, 0.36f, 0.03f);
    }
}

// A wheel works for the nearest body on its object or above it, whatever happens to the
// hierarchy between steps: moved under another body, a body added or taken away on the way up.
// Each body has its own mass, which the lone wheel carries as its sprung mass.
TEST_F(WheelTest, AWheelWorksForTheNearestBodyAboveItAsTheHierarchyChanges) {
    ground();
    auto body = [&](const char* name, float x, float mass) {
        GameObject* o = box(name, {x, 0.5f, 0}, {1, 0.2f, 1}, mass);
        o->getComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
        return o;
    };
    GameObject* a = body("a", 0, 100);
    GameObject* b = body("b", 5, 300);
    GameObject* mount = scene().create("mount", a);
    GameObject* w = scene().create("wheel", mount);
    auto* wheel = w->addComponent<WheelCollider>();
    auto worksFor = [&](Rigidbody* rb, float mass) {
        steps(1);
        EXPECT_EQ(wheel->attachedRigidbody(), rb);
        if (rb) {
            EXPECT_NEAR(wheel->sprungMass(), mass, 1e-3f);
        }
    };
    Rigidbody* ra = a->getComponent<Rigidbody>();
    worksFor(ra, 100);
    w->setParent(b);
    worksFor(b->getComponent<Rigidbody>(), 300);
    w->setParent(mount);
    worksFor(ra, 100);
    auto* onMount = mount->addComponent<Rigidbody>();
    onMount->mass = 50;
    worksFor(onMount, 50);
    scene().destroy(onMount);
    worksFor(ra, 100);
    scene().destroy(ra);
    worksFor(nullptr, 0);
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
