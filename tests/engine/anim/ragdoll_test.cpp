// The ragdoll switch on a small rig: the bones fall onto the ground as joined bodies, settle in
// one piece, and go back to the animator when switched off.
#include "engine/anim/Ragdoll.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

struct RagdollTest : ::testing::Test {
    Engine e{[] {
        EngineConfig c;
        c.assetDir = GAME_ASSET_DIR;
        return c;
    }()};
    Scene& scene = e.scene();
    GameObject* rig = scene.create("Rig");
    // Hips, a spine bent forward by the animation, a head; a leg down from the hips.
    GameObject* hips = make("Hips", rig, {0, 1.2f, 0});
    GameObject* spine = make("Spine", hips, {0, 0.35f, 0});
    GameObject* head = make("Head", spine, {0, 0.35f, 0});
    GameObject* leg = make("Leg", hips, {0.1f, -0.05f, 0});
    GameObject* foot = make("Foot", leg, {0, -0.8f, 0});
    Animator* anim = rig->addComponent<Animator>();
    Ragdoll* rag = rig->addComponent<Ragdoll>();

    GameObject* make(const char* name, GameObject* parent, Vec3 at) {
        GameObject* o = scene.create(name, parent);
        o->setLocalPosition(at);
        return o;
    }
    void SetUp() override {
        GameObject* ground = scene.create("Ground");
        ground->setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({20, 1, 20});
        anim->setGraph(AnimGraph::fromJson("bend", nlohmann::json::parse(R"({
            "clips": {"bend": {"length": 1, "loop": true, "tracks": [
                {"path": "Hips/Spine", "keys": [{"t": 0, "rot": [30, 0, 0]}, {"t": 1, "rot": [30, 0, 0]}]}]}},
            "states": [{"name": "Bend", "clip": "bend"}], "default": "Bend"})")));
        rag->bones = {hips, spine, head, leg, foot};
    }
    std::vector<GameObject*> bones() { return {hips, spine, head, leg, foot}; }
    float boneSpeed() {
        float v = 0;
        for (GameObject* b : bones())
            if (auto* rb = b->getComponent<Rigidbody>()) v = std::max(v, rb->velocity().length());
        return v;
    }
};

TEST_F(RagdollTest, RidingBonesStayOutOfTheSimulation) {
    e.runFrames(10);
    EXPECT_EQ(PhysicsWorld::of(scene).bodyCount(), 0);
    EXPECT_EQ(PhysicsWorld::of(scene).colliderObjectCount(), 1);  // the ground alone
    EXPECT_NEAR(spine->localEulerAngles().x, 30, 0.01f);
}

TEST_F(RagdollTest, FallsSettlesInOnePieceAndGoesBackToTheAnimator) {
    e.runFrames(5);
    Vec3 hipsAt = hips->localPosition();
    rag->enableRagdoll();
    EXPECT_FALSE(anim->enabled());
    e.runFrames(1);
    EXPECT_EQ(PhysicsWorld::of(scene).bodyCount(), 5);
    EXPECT_EQ(PhysicsWorld::of(scene).jointCount(), 4);
    float startY = hips->position().y;
    // Chain lengths: each bone stays within its bone length of its parent bone (a joint that
    // let go, or bodies thrown apart, would not).
    struct Link {
        GameObject *bone, *parent;
        float length;
    } links[] = {{spine, hips, 0.35f}, {head, spine, 0.35f}, {leg, hips, 0.11f}, {foot, leg, 0.8f}};
    float worstStretch = 0;
    int calm = 0;
    for (int i = 0; i < 240 && calm < 30; ++i) {  // up to four seconds
        e.runFrames(1);
        for (const Link& l : links)
            worstStretch = std::max(worstStretch,
                                    distance(l.bone->position(), l.parent->position()) - l.length);
        calm = boneSpeed() < 0.05f ? calm + 1 : 0;
    }
    EXPECT_EQ(calm, 30) << "still moving at " << boneSpeed();
    EXPECT_LT(worstStretch, 0.03f);
    EXPECT_LT(hips->position().y, startY - 0.5f);  // it fell
    for (GameObject* b : bones()) {
        EXPECT_GT(b->position().y, -0.05f) << b->name();  // on the ground, not through it
        EXPECT_LT(b->position().length(), 3) << b->name();
    }

    rag->disableRagdoll();
    EXPECT_TRUE(anim->enabled());
    e.runFrames(2);
    EXPECT_EQ(PhysicsWorld::of(scene).bodyCount(), 0);
    EXPECT_EQ(PhysicsWorld::of(scene).jointCount(), 0);
    for (GameObject* b : bones()) EXPECT_EQ(b->getComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(distance(hips->localPosition(), hipsAt), 0, 1e-4f);
    EXPECT_NEAR(spine->localEulerAngles().x, 30, 0.01f);  // the animator's pose again

    // And once more: the switch works both ways again.
    rag->enableRagdoll();
    e.runFrames(30);
    EXPECT_EQ(PhysicsWorld::of(scene).jointCount(), 4);
    EXPECT_LT(hips->position().y, hipsAt.y);
}

}  // namespace
