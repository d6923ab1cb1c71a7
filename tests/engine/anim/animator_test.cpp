#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/HumanoidIK.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/RiderRig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

struct AnimTest : ::testing::Test {
    engine::Engine e{[] {
        engine::EngineConfig c;
        c.assetDir = GAME_ASSET_DIR;
        return c;
    }()};
    engine::GameObject* rider = engine::riderrig::build(e.scene());
    engine::Animator* anim = rider->addComponent<engine::Animator>();
    engine::GameObject* spine = rider->findChild(" Pelvis/Spine");

    void SetUp() override {
        std::ifstream in(GAME_TEST_DATA "/anim/rider.json");
        anim->setGraph(engine::AnimGraph::fromJson("rider", nlohmann::json::parse(in)));
    }
    float spinePitch() const {
        float x = spine->localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
};

TEST_F(AnimTest, FloatConditionsCrossFadeBetweenStates) {
    e.runFrames(2);
    EXPECT_EQ(anim->currentState(), "Sit");
    anim->setFloat("speed", 12);
    e.runFrames(15);  // a quarter second into the half-second fade
    EXPECT_TRUE(anim->inTransition());
    EXPECT_EQ(anim->nextState(), "Lean");
    EXPECT_GT(spinePitch(), 5);
    EXPECT_LT(spinePitch(), 15);
    e.runFrames(20);
    EXPECT_EQ(anim->currentState(), "Lean");
    EXPECT_NEAR(spinePitch(), 20, 0.01f);
}

TEST_F(AnimTest, BoolAndTriggerTransitions) {
    anim->setBool("grounded", false);
    e.runFrames(1);
    EXPECT_EQ(anim->currentState(), "Air");
    e.runFrames(30);
    EXPECT_NEAR(rider->findChild(" Pelvis")->localPosition().y, 1.5f, 0.02f);
    anim->setBool("grounded", true);
    e.runFrames(1);
    EXPECT_EQ(anim->currentState(), "Sit");

    anim->setTrigger("crash");
    EXPECT_TRUE(anim->getBool("crash"));
    e.runFrames(1);
    EXPECT_EQ(anim->currentState(), "Fall");
    EXPECT_FALSE(anim->getBool("crash"));  // used up by the transition
    e.runFrames(60);
    EXPECT_EQ(anim->currentState(), "Fall");  // no transition out: "*" skips its own target
    EXPECT_NEAR(spinePitch(), 80, 0.01f);     // a clip that does not loop holds its last frame
}

TEST_F(AnimTest, DisabledAnimatorHoldsThePoseAndUnknownParametersLogOnce) {
    engine::logtail::setQuiet(true);
    engine::logtail::clear();
    anim->setFloat("nosuch", 1);
    anim->setFloat("nosuch", 2);
    EXPECT_EQ(anim->getFloat("nosuch"), 0);
    int lines = 0;
    for (const auto& l : engine::logtail::lines()) lines += l.find("nosuch") != std::string::npos;
    EXPECT_EQ(lines, 1);
    engine::logtail::setQuiet(false);

    anim->setEnabled(false);
    anim->setFloat("speed", 12);
    e.runFrames(60);
    EXPECT_EQ(anim->currentState(), "Sit");
    EXPECT_NEAR(spinePitch(), 0, 0.01f);
}

// Sets the right hand's goal from the IK pass, as the rider component does.
struct Grip : engine::Component, engine::AnimatorIKReceiver {
    engine::Ref<engine::GameObject> bar;
    float weight = 1;
    void onAnimatorIK(engine::Animator& a) override {
        auto* ik = a.getComponent<engine::HumanoidIK>();
        ik->setIKPositionWeight(engine::IKGoal::RightHand, weight);
        ik->setIKRotationWeight(engine::IKGoal::RightHand, weight);
        ik->setIKPosition(engine::IKGoal::RightHand, bar->position());
        ik->setIKRotation(engine::IKGoal::RightHand, bar->rotation());
    }
};

TEST_F(AnimTest, HandsAndFeetGoToTheirTargetsAfterTheClips) {
    auto* ik = rider->addComponent<engine::HumanoidIK>();
    auto* grip = rider->addComponent<Grip>();
    auto* bar = e.scene().create("righthand");
    bar->setPosition({0.35f, 1.3f, 0.35f});
    bar->setEulerAngles({0, 0, 30});
    grip->bar = bar;
    auto* peg = e.scene().create("leftleg");
    peg->setPosition({-0.2f, 0.4f, 0.3f});
    ik->leftFootTarget = peg;
    ik->leftHandWeight = ik->rightFootWeight = 0;
    engine::Vec3 leftHand = ik->endBone(engine::IKGoal::LeftHand)->position();
    e.runFrames(1);
    auto* hand = ik->endBone(engine::IKGoal::RightHand);
    EXPECT_LT((hand->position() - bar->position()).length(), 0.01f);
    EXPECT_LT(engine::angleBetween(hand->rotation(), bar->rotation()), 0.5f);
    EXPECT_LT((ik->endBone(engine::IKGoal::LeftFoot)->position() - peg->position()).length(),
              0.01f);
    EXPECT_LT((ik->endBone(engine::IKGoal::LeftHand)->position() - leftHand).length(), 1e-4f);

    bar->setPosition({3, 1.2f, 0});  // out of reach: the arm points at it
    e.runFrames(1);
    auto* shoulder = rider->findChild(engine::riderrig::rightArm()[0]);
    engine::Vec3 toBar = (bar->position() - shoulder->position()).normalized();
    engine::Vec3 arm = (hand->position() - shoulder->position()).normalized();
    EXPECT_GT(engine::dot(toBar, arm), 0.9999f);
}

// The solver remembers where a limb's bones are; a rig rebuilt, renamed or pointed at other
// bones between frames must be what it works on next.
TEST_F(AnimTest, LimbsFollowTheirBonesAsTheRigChanges) {
    auto* ik = rider->addComponent<engine::HumanoidIK>();
    ik->leftHandWeight = ik->leftFootWeight = ik->rightFootWeight = 0;
    auto* bar = e.scene().create("bar");
    bar->setPosition({0.35f, 1.3f, 0.35f});
    ik->rightHandTarget = bar;
    auto reaches = [&](engine::GameObject* hand) {
        return (hand->position() - bar->position()).length() < 0.01f;
    };
    e.runFrames(1);
    ASSERT_TRUE(reaches(ik->endBone(engine::IKGoal::RightHand)));

    // The arm torn off and grown again under the same names: the new bones are solved.
    auto* chest = rider->findChild(" Pelvis/Spine/Chest");
    e.scene().destroy(chest->findChild("UpperArm_R"));
    e.runFrames(1);
    auto* upper = e.scene().create("UpperArm_R", chest);
    upper->setLocalPosition({0.2f, 0.15f, 0});
    auto* fore = e.scene().create("Forearm_R", upper);
    fore->setLocalPosition({0.3f, 0, 0});
    auto* hand = e.scene().create("Hand_R", fore);
    hand->setLocalPosition({0.27f, 0, 0});
    e.runFrames(1);
    EXPECT_TRUE(reaches(hand));

    // A bone renamed out of its path: that limb is left as the animation put it.
    fore->setName("Forearm_X");
    bar->setPosition({0.3f, 1.4f, 0.3f});
    e.runFrames(1);
    EXPECT_FALSE(reaches(hand));

    // The right arm's paths pointed at the left arm's bones: those go to the bar.
    ik->rightArm = engine::riderrig::leftArm();
    bar->setPosition({-0.1f, 1.4f, 0.3f});
    e.runFrames(1);
    EXPECT_TRUE(reaches(ik->endBone(engine::IKGoal::LeftHand)));
}

TEST_F(AnimTest, RagdollSwitchHandsTheBonesOverAndBack) {
    engine::logtail::setQuiet(true);
    auto* rag = rider->addComponent<engine::Ragdoll>();
    EXPECT_EQ(rag->boneObjects().size(), engine::riderrig::bones().size());
    rag->enableRagdoll();
    EXPECT_TRUE(rag->ragdollActive());
    EXPECT_FALSE(anim->enabled());
    rag->disableRagdoll();
    EXPECT_FALSE(rag->ragdollActive());
    EXPECT_TRUE(anim->enabled());
    engine::logtail::setQuiet(false);
}

}  // namespace
