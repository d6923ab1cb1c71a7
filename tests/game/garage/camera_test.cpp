// The garage camera: one-finger orbit with its dead zone and bottom band, the pitch limits,
// two-finger zoom and the limits of the camera's place on its rig.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

using garage_test::Garage;

class Orbit : public ::testing::Test {
  protected:
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.open();
        pivot().setLocalEulerAngles({10, 0, 0});
    }
    engine::ScriptedInput& in() { return g.engine.system<engine::Input>().scripted(); }
    engine::GameObject& pivot() { return g.object("camerapivot"); }
    engine::GameObject& cam() { return g.object("Main Camera"); }
    // A finger down at from, then moved to each point in turn, one frame each.
    void swipe(engine::Vec2 from, std::initializer_list<engine::Vec2> to) {
        in().now().touchDown(0, from);
        int k = 1;
        for (engine::Vec2 p : to) in().after(k++).touchMove(0, p);
        in().after(k).touchUp(0, *(to.end() - 1));
        g.engine.runFrames(k + 2);
    }
    Garage g;
};

TEST_F(Orbit, SidewaysDragTurnsByTheDistanceFromTheTouchStart) {
    swipe({600, 400}, {{640, 400}, {700, 405}});
    // 0.005 degrees per pixel for each moved frame: 40 px, then 100 px from the start.
    EXPECT_NEAR(pivot().localEulerAngles().y, 0.005f * 40 + 0.005f * 100, 1e-3);
    EXPECT_NEAR(pivot().localEulerAngles().x, 10, 1e-3);
    EXPECT_FLOAT_EQ(g.controller().dragDistance, 100);
    EXPECT_FLOAT_EQ(g.controller().dragDistance2, 5);
}

TEST_F(Orbit, UpwardDragPitches) {
    swipe({600, 300}, {{605, 380}});
    EXPECT_NEAR(pivot().localEulerAngles().x, 10 + 0.005f * 80, 1e-3);
}

struct Still {
    const char* what;
    engine::Vec2 from, to;
    int toimii, working;
};
class NoTurn : public Orbit, public ::testing::WithParamInterface<Still> {};

TEST_P(NoTurn, CameraStays) {
    g.controller().toimii = GetParam().toimii;
    g.controller().working = GetParam().working;
    swipe(GetParam().from, {GetParam().to});
    EXPECT_NEAR(pivot().localEulerAngles().y, 0, 1e-4) << GetParam().what;
    EXPECT_NEAR(pivot().localEulerAngles().x, 10, 1e-4) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoTurn,
    ::testing::Values(Still{"within 30 px", {600, 400}, {630, 370}, 1, 1},
                      Still{"in the bottom fifth (720 / 5 = 144)", {600, 400}, {700, 144}, 1, 1},
                      Still{"touch input off", {600, 400}, {700, 400}, 0, 1},
                      Still{"turning off", {600, 400}, {700, 400}, 1, 0}));

struct Pitch {
    float set, want;
};
class PitchLimits : public Orbit, public ::testing::WithParamInterface<Pitch> {};

TEST_P(PitchLimits, HoldThePivot) {
    pivot().setLocalEulerAngles({GetParam().set, 40, 0});
    g.engine.runFrames(1);
    EXPECT_NEAR(pivot().localEulerAngles().x, GetParam().want, 1e-3) << GetParam().set;
    EXPECT_NEAR(pivot().localEulerAngles().y, 40, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Angles, PitchLimits,
                         ::testing::Values(Pitch{29, 29}, Pitch{31, 19}, Pitch{60, 19},
                                           Pitch{310, 310}, Pitch{321, 351}, Pitch{349, 351},
                                           Pitch{352, 352}));

// Across the pitch the rig allows, the camera stays over the garage floor with the stand in
// the middle of its view, and pitching up (an upward drag) raises it.
TEST_F(Orbit, EveryPitchKeepsTheCameraOverTheFloorFacingTheStand) {
    engine::Camera* c = engine::Camera::main(g.scene());
    ASSERT_TRUE(c);
    const engine::Vec3 stand = g.object("renderplace").position();
    float lastHeight = -1e9f;
    for (float pitch : {351.0f, 0.0f, 10.0f, 19.0f, 29.0f}) {
        SCOPED_TRACE(pitch);
        pivot().setLocalEulerAngles({pitch, 55, 0});
        g.engine.runFrames(1);
        const float height = cam().position().y - stand.y;
        EXPECT_GT(height, 0.3f);
        EXPECT_GT(height, lastHeight);
        lastHeight = height;
        const engine::Vec3 at = stand + engine::Vec3{0, 0.5f, 0};
        const engine::Vec4 p = c->projectionMatrix(c->aspect(1280, 720)) * c->viewMatrix() *
                               engine::Vec4{at.x, at.y, at.z, 1};
        ASSERT_GT(p.w, 0) << "the stand is behind the camera";
        EXPECT_LT(std::abs(p.x / p.w), 0.5f);
        EXPECT_LT(std::abs(p.y / p.w), 0.7f);
    }
}

TEST_F(Orbit, PinchZoomsEvenWithTouchOffAndStaysOnTheRig) {
    g.controller().toimii = 0;
    pivot().setLocalEulerAngles({0, 0, 0});
    const engine::Vec3 p0 = cam().position();
    const float d0 = (p0 - pivot().position()).length();
    // Spread the fingers from 200 px to 300 px apart: one metre towards the moped.
    in().now().touchDown(0, {500, 400}).touchDown(1, {700, 400});
    in().after(1).touchMove(0, {450, 400}).touchMove(1, {750, 400});
    in().after(2).touchUp(0, {450, 400}).touchUp(1, {750, 400});
    g.engine.runFrames(4);
    EXPECT_NEAR((cam().position() - p0).length(), 1.0f, 1e-3);
    EXPECT_LT((cam().position() - pivot().position()).length(), d0 - 0.9f);

    cam().setLocalPosition({0.5f, 5, -9});
    g.engine.runFrames(1);
    EXPECT_EQ(cam().localPosition(), (engine::Vec3{0.5f, 2, -6}));
    cam().setLocalPosition({0, -1, 8});
    g.engine.runFrames(1);
    EXPECT_EQ(cam().localPosition(), (engine::Vec3{0, 0, 6}));
}

}  // namespace
