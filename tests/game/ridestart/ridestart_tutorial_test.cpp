// The first-ride tutorial (help texts, slow motion at the first real wheelie, crash protection
// until the lesson ends) and the small scene behaviours beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/ridestart/Fan.h"
#include "game/ridestart/tuhoonappi.h"
#include "game/ridestart/tutohelper.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace {

// Counts real time: a frame stays a sixtieth of a second whatever the time scale, so waits in
// frames can measure slow motion.
constexpr int kRealSecond = 60;  // frames

// Builds by hand the few objects the tutorial looks up by name, plus a standing moped. The
// tutorial is not added here, so a test can first remove one of those objects and see how the
// tutorial copes.
struct Tutorial : public game_test::RideTest {
    engine::GameObject* controls = nullptr;
    engine::GameObject* gears = nullptr;
    engine::GameObject* tutoObj = nullptr;
    game::tutohelper* tuto = nullptr;

    Tutorial() {
        e.templates().define("help1").setName("help1");
        e.templates().define("help2").setName("help2");
        // The Canvas stands away from the origin, so a help text placed at the Canvas's position
        // instead of its own parent's would fail the checks for a zero local position.
        s.create("Canvas")->setPosition({5, 0, 0});
        controls = s.create("Control");
        // Three children, because the first help text is expected under child(2).
        for (int i = 0; i < 3; ++i) s.create("control" + std::to_string(i), controls);
        gears = s.create("gearsparent");
        // The moped's own frame step levels Wheelie before it rides; the test sets the angle.
        standingMoped();
    }

    // The templates are set after the component is added. That is early enough, as the first text
    // is made two seconds later.
    void startTutorial() {
        tutoObj = s.create("tutohelper");
        tuto = tutoObj->addComponent<game::tutohelper>();
        tuto->helptext1 = engine::Template{"help1"};
        tuto->helptext2 = engine::Template{"help2"};
    }
    // Sets the angle and runs one frame, in which the tutorial can see it.
    void wheelie(float angle) {
        bike->Wheelie = angle;
        e.frame();
    }
    float scale() { return e.time().timeScale; }
};

// 1.9 s and then 0.15 s more bracket the two-second delay: ready, the text and the protection must
// all change between them.
TEST_F(Tutorial, FirstHelpTextAndCrashProtectionAfterTwoSeconds) {
    startTutorial();
    e.runSeconds(1.9);
    EXPECT_EQ(tuto->ready, 0);
    EXPECT_FALSE(s.find("helptext1"));
    e.runSeconds(0.15);
    EXPECT_EQ(tuto->ready, 1);
    EXPECT_EQ(tuto->mopo.get(), mopo);
    auto text = s.find("helptext1");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->parent(), controls->child(2));
    EXPECT_EQ(text->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(bike->crashes.kuolematon, 1) << "the moped is protected";
}

TEST_F(Tutorial, FirstRealWheelieSlowsTheGameOnceThenTheLessonEnds) {
    startTutorial();
    e.runSeconds(2.1);
    // The limit is strict: 30 leaves ready at 1, and 30.5 moves it to 2 and halves the time scale.
    wheelie(30);  // exactly 30 degrees is not yet a wheelie
    EXPECT_EQ(tuto->ready, 1);
    EXPECT_EQ(scale(), 1);

    wheelie(30.5f);
    EXPECT_EQ(tuto->ready, 2);
    EXPECT_EQ(scale(), 0.5f);
    ASSERT_EQ(gears->childCount(), 1);
    EXPECT_EQ(gears->child(0)->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(s.find("helptext1")) << "the first help text goes";
    // Still one child under the gears afterwards: ready is 2 by now, so a higher wheelie makes no
    // second copy of the text.
    wheelie(60);  // later wheelies change nothing
    EXPECT_EQ(gears->childCount(), 1);

    // Three game seconds of slow motion are six real ones.
    e.runFrames(6 * kRealSecond - 10);
    EXPECT_EQ(scale(), 0.5f);
    // Three game seconds at scale 0.5 take 360 frames. After about 350 the game is still slow, and
    // 12 more frames carry it past the end.
    e.runFrames(12);
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(bike->crashes.kuolematon, 1);

    // The lesson ends about ten seconds after normal speed returns: at 9.8 s the tutorial object
    // is still there, and 0.3 s later it is gone along with the protection.
    e.runSeconds(9.8);
    EXPECT_TRUE(s.find("tutohelper"));
    e.runSeconds(0.3);
    EXPECT_EQ(bike->crashes.kuolematon, 0) << "the lesson's end takes the protection away";
    EXPECT_FALSE(s.find("tutohelper"));
    EXPECT_EQ(gears->childCount(), 1) << "the second help text stays";
}

TEST_F(Tutorial, NoWheelieKeepsTheProtectionAndTheFirstText) {
    startTutorial();
    e.runSeconds(30);
    EXPECT_EQ(tuto->ready, 1);
    EXPECT_TRUE(s.find("helptext1"));
    EXPECT_EQ(bike->crashes.kuolematon, 1) << "the moped is protected";
}

// The moped is destroyed while the slow motion runs. From then on bike and mopo point to a removed
// object, so the checks read the time scale and the scene instead.
TEST_F(Tutorial, MopedRemovedByARestartLeavesTheTutorialInPlace) {
    startTutorial();
    e.runSeconds(2.1);
    wheelie(45);
    s.destroy(mopo);
    e.runSeconds(14);
    EXPECT_EQ(scale(), 1);
    EXPECT_TRUE(s.find("tutohelper"));
}

// The frame after the destroy makes sure the tutorial cannot find the gears. The second text then
// has no parent, yet the time scale must go down and come back and the first text must still go.
TEST_F(Tutorial, MissingGearButtonsStillEndTheSlowMotion) {
    s.destroy(gears);
    e.frame();
    startTutorial();
    e.runSeconds(2.1);
    wheelie(45);
    EXPECT_EQ(scale(), 0.5f);
    e.runFrames(6 * kRealSecond + 5);
    EXPECT_EQ(scale(), 1);
    EXPECT_FALSE(s.find("helptext1"));
}

// ready still reaches 1 without the controls, so it does not by itself mean that the moped is
// protected.
TEST_F(Tutorial, MissingControlsLeaveTheMopedUnprotected) {
    s.destroy(controls);
    e.frame();
    startTutorial();
    e.runSeconds(2.1);
    EXPECT_EQ(tuto->ready, 1);
    EXPECT_EQ(bike->crashes.kuolematon, 0);
}

// Uses the scene's own template instead of startTutorial(), so the help texts come from the asset
// data. tuto stays null here, and the component is read through the made object.
TEST_F(Tutorial, TheRideStartsTemplateCarriesBothHelpTexts) {
    engine::GameObject* made = s.instantiate("tutohelper", {0, 0, 0}, {});
    e.runSeconds(2.1);
    ASSERT_TRUE(s.find("helptext1"));
    EXPECT_EQ(s.find("helptext1")->parent(), controls->child(2));
    wheelie(31);
    EXPECT_EQ(made->getComponent<game::tutohelper>()->ready, 2);
    EXPECT_EQ(gears->childCount(), 1);
}

TEST_F(Tutorial, CloseButtonRemovesItsObjectWithChildren) {
    engine::GameObject* panel = s.create("panel");
    engine::GameObject* label = s.create("label", panel);
    // A Ref to the child shows that it was really freed with its parent, which a search for the
    // panel alone would not prove.
    engine::Ref<engine::GameObject> held = label;
    panel->addComponent<game::tuhoonappi>()->poista();
    e.frame();
    EXPECT_FALSE(s.find("panel"));
    EXPECT_FALSE(held);
}

// A speed of 3 means 3 degrees a frame, so ten frames give 30. Keep the total below 90 degrees,
// beyond which the same turn about x can read back as other Euler angles.
TEST_F(Tutorial, FanSpinsAboutItsOwnXAxis) {
    engine::GameObject* fan = s.create("fan");
    fan->addComponent<game::Fan>()->speed = 3;
    e.runFrames(10);
    EXPECT_NEAR(fan->localEulerAngles().x, 30, 1e-3f);
    EXPECT_NEAR(fan->localEulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(fan->localEulerAngles().z, 0, 1e-3f);
}

}  // namespace
