// The ride camera's views: switching and its stored key, the chase view, the binding after a
// start, the reset button's lockout and the crash view.
#include <cmath>

#include "controls_fixture.h"
#include "engine/math/mathf.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/asset_engine.h"

namespace {

struct CameraViews : ControlsFixture {};

TEST_F(CameraViews, SwitchCyclesAndStoresTheView) {
    build();
    cam->Switch = 0;
    const int expected[] = {1, 2, 3, 0};
    for (int want : expected) {
        cam->CameraSwitch();
        EXPECT_EQ(cam->Switch, want);
        EXPECT_EQ(e.prefs().getInt("Switch"), want);
        EXPECT_EQ(bike->mycameraangle, want);
        EXPECT_EQ(cam->obj().parent() == bike->fpspaikka.get(), want == 2)
            << "only the helmet view rides at the rider's head";
        e.frame();
    }
    EXPECT_EQ(cam->distance, 4);
    EXPECT_EQ(cam->height, 2);
    EXPECT_FLOAT_EQ(cam->Angle, 0.22f);
}

TEST_F(CameraViews, HelmetViewShowsTheBodyByGraphicsLevel) {
    build();
    cam->skinmesh = e.scene().find("Skin_Mesh");
    ASSERT_TRUE(cam->skinmesh);
    auto* body = cam->skinmesh->getComponent<engine::MeshRenderer>();
    for (int level : {0, 2}) {
        e.prefs().setInt("shadow2", level);
        cam->Switch = 1;
        cam->CameraSwitch();
        EXPECT_EQ(body->enabled(), level != 0) << level;
        cam->CameraSwitch();
        EXPECT_TRUE(body->enabled()) << "the other views show the rider";
    }
}

TEST_F(CameraViews, GamepadViewButtonIsDebounced) {
    const int pad = input.connectGamepad("pad");
    e.prefs().setInt("joystikkii", 2);
    build();
    cam->Switch = 0;
    input.setButton(pad, engine::PadButton::Y, true);
    e.runFrames(10);
    EXPECT_EQ(cam->Switch, 1) << "held: one switch";
    e.runSeconds(0.35);
    EXPECT_EQ(cam->Switch, 2) << "still held after the 0.3 s debounce: the next one";
    input.now().setButton(pad, engine::PadButton::X, true);
    e.runFrames(2);
    EXPECT_EQ(cam->mirror, 1);
    input.now().setButton(pad, engine::PadButton::X, false);
    e.runFrames(2);
    EXPECT_EQ(cam->mirror, 0);
}

TEST_F(CameraViews, ChaseFollowsTheShortWayRound) {
    build();
    cam->Switch = 0;
    cam->distance = 4;
    cam->height = 2;
    cam->Angle = 0.22f;
    mopo->setEulerAngles({0, 350, 0});
    cam->obj().setEulerAngles({0, 350, 0});
    e.runFrames(5);
    mopo->setEulerAngles({0, 10, 0});
    float before = cam->obj().eulerAngles().y;
    e.runFrames(120);
    float after = cam->obj().eulerAngles().y;
    EXPECT_NEAR(engine::mathf::deltaAngle(after, 10), 0, 0.5f);
    EXPECT_GT(engine::mathf::deltaAngle(before, after), 0) << "turned 20 degrees up, not 340 down";
    // Behind the moped at the chase distance and height.
    engine::Vec3 off = cam->obj().position() - (mopo->position() + engine::Vec3{0, 2, 0});
    EXPECT_NEAR(off.length(), 4, 1e-3f);
    EXPECT_LT(engine::dot(off, mopo->forward()), 0);
}

TEST_F(CameraViews, MirrorLooksWithoutARider) {
    build();
    cam->BikerMan = nullptr;  // a ride bound before its rider exists
    cam->cameratarget = bike->cameratarget;  // as the ride binding sets it
    for (int view : {0, 1, 3}) {
        cam->Switch = view;
        cam->mirror = 1;
        engine::logtail::clear();
        e.runFrames(2);
        EXPECT_FALSE(engine::logtail::contains("missing")) << view;
        engine::Vec3 look = bike->cameratarget->position() - cam->obj().position();
        EXPECT_GT(engine::dot(cam->obj().forward(), look.normalized()), 0.99f) << view;
    }
}

TEST_F(CameraViews, HelmetViewLooksAlongTheRoad) {
    // The ride may start in the helmet view: from the rider's head it looks at the moped's
    // look point, which must lie far enough ahead that the view shows the road, not the tank.
    build();
    cam->cameratarget = bike->cameratarget;
    cam->Switch = 1;
    cam->CameraSwitch();
    ASSERT_EQ(cam->Switch, 2);
    e.runFrames(2);
    const float down = std::asin(-cam->obj().forward().y) * 57.29578f;
    EXPECT_LT(down, 15) << "degrees below the horizon";
    EXPECT_GT(engine::dot(cam->obj().forward(), mopo->forward()), 0.95f);
}

TEST_F(CameraViews, RestBikeStandsTheMopedUpAndLocksOut) {
    build();
    cam->obj().setEulerAngles({0, 30, 0});
    mopo->setEulerAngles({10, 80, 70});
    cam->RestBike();
    engine::Vec3 e1 = mopo->eulerAngles();
    EXPECT_NEAR(engine::mathf::deltaAngle(e1.x, 0), 0, 1e-3f);
    EXPECT_NEAR(engine::mathf::deltaAngle(e1.z, 0), 0, 1e-3f);
    EXPECT_NEAR(engine::mathf::deltaAngle(e1.y, cam->obj().eulerAngles().y), 0, 1e-3f);
    EXPECT_FLOAT_EQ(cam->restTime, 2);

    mopo->setEulerAngles({0, 0, 90});
    e.runSeconds(1.9);
    cam->RestBike();
    EXPECT_NEAR(mopo->eulerAngles().z, 90, 1e-3f) << "locked out for 2 s";
    e.runSeconds(0.15);
    EXPECT_EQ(cam->restTime, 0);
    cam->RestBike();
    EXPECT_NEAR(engine::mathf::deltaAngle(mopo->eulerAngles().z, 0), 0, 1e-3f);
}

TEST_F(CameraViews, CrashViewNeverOvershoots) {
    build();
    cam->ready = 2;
    engine::Vec3 goal = mopo->position() + engine::Vec3{0, 2, 0} - mopo->forward() * 3.0f;
    cam->obj().setPosition(goal + engine::Vec3{0.5f, 0, 0});
    e.runFrames(9);
    EXPECT_NEAR((cam->obj().position() - goal).length(), 0.05f, 1e-4f);
    e.frame();
    EXPECT_EQ(cam->obj().position(), goal);
    e.frame();
    EXPECT_EQ(cam->obj().position(), goal);
}

TEST_F(CameraViews, SpectatorLeavesTheHelmetViewAtTheHead) {
    build();
    cam->Switch = 2;
    cam->aktivoispectaatoor();
    EXPECT_EQ(cam->ready, 3);
    cam->obj().setParent(nullptr);
    cam->suljespectaatoor();
    EXPECT_EQ(cam->ready, 1);
    EXPECT_EQ(cam->obj().parent(), bike->fpspaikka.get());
    EXPECT_EQ(cam->obj().localPosition(), engine::Vec3{});
}

// The ride scene: the camera binds 1.5 s after every start, and follows the moped.
TEST(CameraBinding, BindsAfterEachStartAndFollows) {
    engine::logtail::setQuiet(true);
    engine::Engine e(game_test::assetConfig());
    e.prefs().setInt("Switch", 0);
    e.loadSceneNow(1);
    e.frame();
    auto* cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    e.runSeconds(1.0);  // the moped is there (0.9 s), the first binding is not yet
    ASSERT_TRUE(e.scene().find("mopo"));
    EXPECT_EQ(cam->ready, 0);
    e.runSeconds(0.6);
    EXPECT_EQ(cam->ready, 1);
    ASSERT_EQ(cam->cameraSwitchView.size(), 4u);
    EXPECT_TRUE(cam->cameraSwitchView[0]);

    // The spawn and the moped's start bind once more; after those, a restart binds anew and
    // nothing is placed from the empty slots until 1.5 s later.
    e.runSeconds(1.5);
    cam->ready = 0;
    cam->newtarget();
    e.runSeconds(1.4);
    EXPECT_EQ(cam->ready, 0);
    e.runSeconds(0.2);
    EXPECT_EQ(cam->ready, 1);
    e.runSeconds(1.0);
    auto moped = e.scene().find("mopo");
    float d = (cam->obj().position() - moped->position()).length();
    EXPECT_LT(d, 6.0f) << "the chase view keeps near the moped";
    engine::logtail::setQuiet(false);
}

}  // namespace
