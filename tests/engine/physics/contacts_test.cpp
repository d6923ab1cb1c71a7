// Collision and trigger callbacks: once per pair, on both sides and on the owning body's
// object, with run-time changes of size, trigger flag and bodies.
#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

namespace physics_test {

TEST_F(PhysicsTest, CollisionEnterAndExitOncePerPairWithRelativeVelocity) {
    GameObject* g = ground();
    auto* gr = g->addComponent<Recorder>();
    GameObject* b = box("ball", {0, 3, 0});
    auto* br = b->addComponent<Recorder>();
    steps(60);
    EXPECT_EQ(br->enter, 1);
    EXPECT_EQ(gr->enter, 1);
    EXPECT_GT(br->stay, 10);
    EXPECT_EQ(br->exit, 0);
    // It fell about 2.5 m: the ground sees it come in at about 7 m/s, downward.
    EXPECT_NEAR(br->lastEnter.relativeVelocity.y, -7.0f, 0.5f);
    EXPECT_NEAR(gr->lastEnter.relativeVelocity.y, 7.0f, 0.5f);
    EXPECT_EQ(br->lastEnter.gameObject, g);
    EXPECT_EQ(gr->lastEnter.rigidbody, b->getComponent<Rigidbody>());
    ASSERT_FALSE(br->lastEnter.contacts.empty());
    EXPECT_GT(br->lastEnter.contacts[0].normal.y, 0.9f);  // away from the ground
    EXPECT_NEAR(br->lastEnter.contacts[0].point.y, 0, 0.1f);

    b->getComponent<Rigidbody>()->setVelocity({0, 8, 0});
    steps(10);
    EXPECT_EQ(br->exit, 1);
    EXPECT_EQ(gr->exit, 1);
}

// A compound body (two boxes) passing through a trigger: one enter, stays, one exit, on the
// trigger's object and on the body's object (not twice for its two colliders).
TEST_F(PhysicsTest, TriggerOncePerBodyAndTrigger) {
    GameObject* t = box("Zone", {0, 0, 5}, {4, 4, 1}, 0);
    t->getComponent<BoxCollider>()->setTrigger(true);
    auto* tr = t->addComponent<Recorder>();
    GameObject* body = box("mopo", {0, 0, 0});
    box("part", {0, 0, 0.8f}, {0.5f, 0.5f, 0.5f}, 0, body);
    auto* rb = body->getComponent<Rigidbody>();
    rb->useGravity = false;
    auto* br = body->addComponent<Recorder>();
    steps(1);
    rb->setVelocity({0, 0, 5});
    steps(100);
    EXPECT_EQ(tr->tEnter, 1);
    EXPECT_EQ(tr->tExit, 1);
    EXPECT_GT(tr->tStay, 5);
    EXPECT_EQ(br->tEnter, 1);
    EXPECT_EQ(br->tExit, 1);
    EXPECT_EQ(br->enter, 0);  // triggers do not collide
    EXPECT_GT(body->position().z, 8);
}

// A trigger on a body (the rear rack) feels the static street it touches.
TEST_F(PhysicsTest, TriggerOnABodyFeelsStaticGround) {
    ground();
    GameObject* body = box("mopo", {0, 2, 0});
    GameObject* rack = box("rack", {0, 1.4f, 0}, {0.3f, 0.3f, 0.3f}, 0, body);
    rack->getComponent<BoxCollider>()->setTrigger(true);
    auto* rr = rack->addComponent<Recorder>();
    steps(80);
    EXPECT_EQ(rr->tEnter, 1);
    ASSERT_FALSE(rr->others.empty());
    EXPECT_EQ(rr->others[0], "Ground");
}

TEST_F(PhysicsTest, ResizedTriggerReevaluatesItsOverlaps) {
    GameObject* t = scene().create("Zone");
    auto* sc = t->addComponent<SphereCollider>();
    sc->setTrigger(true);
    sc->setRadius(0.5f);
    auto* tr = t->addComponent<Recorder>();
    GameObject* b = box("b", {3, 0, 0});
    b->getComponent<Rigidbody>()->isKinematic = true;
    steps(3);
    EXPECT_EQ(tr->tEnter, 0);
    sc->setRadius(4);
    steps(2);
    EXPECT_EQ(tr->tEnter, 1);
    sc->setRadius(3.5f);  // still overlapping: no new enter, no exit
    steps(2);
    EXPECT_EQ(tr->tEnter, 1);
    EXPECT_EQ(tr->tExit, 0);
    sc->setRadius(1);
    steps(2);
    EXPECT_EQ(tr->tExit, 1);
}

TEST_F(PhysicsTest, GrowingSolidSpherePushesARestingBox) {
    ground();
    GameObject* s = scene().create("Blast");
    s->setPosition({0, 0.5f, 0});
    auto* sc = s->addComponent<SphereCollider>();
    sc->setRadius(0.1f);
    GameObject* b = box("crate", {1.5f, 0.5f, 0});
    steps(20);
    EXPECT_NEAR(b->position().x, 1.5f, 0.01f);
    for (int i = 0; i < 30; ++i) {
        sc->setRadius(sc->radius() + 0.05f);
        steps(1);
    }
    EXPECT_GT(b->position().x, 1.9f);
}

// A part breaks off: it gets a body and a box sized to its mesh at run time, falls and lands.
TEST_F(PhysicsTest, PartGivenBodyAndBoxAtRunTimeFallsAndCollides) {
    ground();
    GameObject* part = scene().create("tankki");
    part->setPosition({0, 3, 0});
    steps(5);
    auto* bc = part->addComponent<BoxCollider>();
    bc->fitBounds({-0.2f, -0.1f, -0.3f}, {0.2f, 0.1f, 0.3f});
    auto* rb = part->addComponent<Rigidbody>();
    auto* r = part->addComponent<Recorder>();
    steps(100);
    EXPECT_EQ(r->enter, 1);
    EXPECT_NEAR(part->position().y, 0.1f, 0.03f);
    EXPECT_NEAR(rb->velocity().length(), 0, 0.05f);
}

TEST_F(PhysicsTest, ColliderSwitchedToTriggerStopsCollidingAndReportsEnter) {
    GameObject* g = ground();
    auto* gr = g->addComponent<Recorder>();
    GameObject* b = box("body", {0, 0.5f, 0});
    auto* br = b->addComponent<Recorder>();
    steps(20);
    EXPECT_EQ(br->enter, 1);
    EXPECT_NEAR(b->position().y, 0.5f, 0.02f);
    b->getComponent<BoxCollider>()->setTrigger(true);
    steps(1);
    EXPECT_EQ(br->tEnter, 1);
    EXPECT_EQ(gr->tEnter, 1);
    steps(20);
    EXPECT_LT(b->position().y, 0);  // falls through now
    EXPECT_EQ(br->exit, 1);         // the solid contact ended
}

// Our choice: a trigger destroyed or deactivated while something is inside sends no exit.
TEST_F(PhysicsTest, TriggerGoneWhileInsideSendsNoExit) {
    for (bool destroy : {true, false}) {
        GameObject* t = box("Zone", {0, 0, 0}, {4, 4, 4}, 0);
        t->getComponent<BoxCollider>()->setTrigger(true);
        GameObject* b = box("visitor", {0, 0, 0});
        b->getComponent<Rigidbody>()->useGravity = false;
        auto* br = b->addComponent<Recorder>();
        steps(3);
        EXPECT_EQ(br->tEnter, 1);
        if (destroy)
            scene().destroy(t);
        else
            t->setActive(false);
        steps(5);
        EXPECT_EQ(br->tExit, 0) << destroy;
        scene().destroy(b);
        steps(1);
    }
}

TEST_F(PhysicsTest, BodyRestsOnAStaticMesh) {
    GameObject* g = scene().create("Road");
    g->addComponent<MeshCollider>()->setMesh(
        {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}},
        {0, 2, 1, 1, 2, 3, 7, 8, 9});  // a bad triangle is dropped
    GameObject* b = box("b", {0, 2, 0});
    steps(100);
    EXPECT_NEAR(b->position().y, 0.5f, 0.05f);
}

// A callback that throws stops only itself: the other side still hears of the contact.
struct Thrower : Component {
    void onCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, FailingCallbackDoesNotStopTheOthers) {
    logtail::setQuiet(true);
    GameObject* g = ground();
    g->addComponent<Thrower>();
    auto* gr = g->addComponent<Recorder>();
    box("b", {0, 1, 0});
    steps(40);
    EXPECT_EQ(gr->enter, 1);
    EXPECT_TRUE(logtail::contains("boom"));
}

}  // namespace physics_test
