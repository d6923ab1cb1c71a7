// The small controls of the ride scene: the stunt menu, the spectator toggle with its camera
// sticks, and the crash free-look.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/math/mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/kamerakaantyy.h"
#include "game/riding/spectatornappi.h"
#include "game/riding/trickmenu.h"
#include "tests/game/asset_engine.h"

namespace {

// Drives the ride scene's small controls by calling their methods directly and by feeding touches
// through the scripted input, then checks menu state, active children and the camera's transform.
// The constructor loads scene 1 and steps one frame before it looks up the camera, so the tests
// start from a scene that is already running. The spectator and free-look tests both work on a
// camera with ready at 3 and no parent: one gets there through the toggle, the other sets it by
// hand.
struct RideWidgets : public game_test::RideTest {
    engine::ScriptedInput& input = e.system<engine::Input>().scripted();
    game::BikeCamera* cam = nullptr;

    RideWidgets() {
        e.loadSceneNow(1);
        e.frame();
        cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    }
    engine::GameObject& named(const char* name) {
        // The name has to exist in the scene, since front() on an empty list is undefined.
        auto* o = e.scene().findAll(name).front();
        return *o;
    }
};

TEST_F(RideWidgets, TrickMenuOpensClosesAndSends) {
    auto& menuObj = named("trickmenu");
    auto* menu = menuObj.getComponent<game::trickmenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->cameraa.get(), e.scene().find("Main Camera").get());
    menu->naytamenu();
    EXPECT_EQ(menu->nayttaanyt, 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(menuObj.child(i)->activeSelf()) << i;
    menu->naytamenu();
    EXPECT_EQ(menu->nayttaanyt, 0);
    EXPECT_FALSE(menuObj.child(2)->activeSelf());
    // Opened a third time so that sendtrick has an open menu to close.
    menu->naytamenu();
    menu->sendtrick(2);
    EXPECT_EQ(menu->nayttaanyt, 0);
    EXPECT_FALSE(menuObj.child(0)->activeSelf());
}

TEST_F(RideWidgets, SpectatorSticksTurnAndMoveTheCamera) {
    e.runSeconds(2.5);
    // The toggle is expected to go from 1 to 3 and back to 1, so the test stops here if the camera
    // is not ready yet.
    ASSERT_EQ(cam->ready, 1);
    // The loading overlay catches every touch until the moped's start-up takes it away.
    for (auto* overlay : e.scene().findAll("loading")) e.scene().destroy(overlay);
    e.frame();
    auto* toggle = named("spectatorbutton").getComponent<game::spectatornappi>();
    auto& sticks = named("joystickparent");
    toggle->painaamua();
    EXPECT_EQ(cam->ready, 3);
    EXPECT_EQ(cam->obj().parent(), nullptr);
    EXPECT_TRUE(sticks.child(0)->activeSelf());
    EXPECT_TRUE(sticks.child(1)->activeSelf());

    // The turning stick pushed right turns the camera about its own up axis.
    engine::Vec2 centre = engine::screenRectOf(*sticks.child(0)).centre();
    // Yaw and position are taken before the touch, so the checks below measure just what the stick
    // did.
    float yaw = cam->obj().eulerAngles().y;
    engine::Vec3 at = cam->obj().position();
    input.touchDown(0, centre + engine::Vec2{100, 0});
    e.runSeconds(0.5);
    // deltaAngle takes the shortest way round, so a turn across 0 or 360 degrees still counts as
    // positive.
    EXPECT_GT(engine::mathf::deltaAngle(yaw, cam->obj().eulerAngles().y), 5);
    EXPECT_NEAR(cam->obj().eulerAngles().z, 0, 1e-3f) << "no roll";
    EXPECT_EQ(cam->obj().position(), at) << "the camera in spectator mode is left to the sticks";
    input.now().touchUp(0, centre);
    e.frame();

    toggle->painaamua();
    EXPECT_EQ(cam->ready, 1);
    EXPECT_FALSE(sticks.child(0)->activeSelf());
}

TEST_F(RideWidgets, FreeLookTurnsWhileTheDragIsHeld) {
    auto& holder = named("kamerakaantyy");
    holder.child(0)->setActive(true);
    auto* look = holder.child(0)->getComponent<game::kamerakaantyy>();
    ASSERT_TRUE(look);
    look->alkaatoimii();
    // Sets up by hand the state painaamua leaves behind, ready 3 and no parent, in which the
    // camera does not steer itself.
    cam->ready = 3;
    cam->obj().setParent(nullptr);
    // Starting from zero lets the yaw checks below read the total turn directly.
    cam->obj().setEulerAngles({0, 0, 0});
    // The finger lands in the first frame and moves in the second, so two frames give one turn of
    // 0.5 degrees.
    input.touchDown(0, {600, 300}).after(1).touchMove(0, {700, 310});
    e.runFrames(2);
    float first = cam->obj().eulerAngles().y;
    EXPECT_NEAR(first, 0.5f, 1e-3f) << "100 px across turns by 0.5 degrees a frame";
    e.runFrames(4);  // held still: it keeps turning
    // 0.5 from the first turn plus 4 frames x 0.5 makes 2.5 degrees.
    EXPECT_NEAR(cam->obj().eulerAngles().y, 2.5f, 1e-3f);
    input.now().touchUp(0, {700, 310});
    e.frame();
    // A new tap does not turn by the old drag.
    float released = cam->obj().eulerAngles().y;
    // The tap lands 500 px left of the old starting point. Measured from there it would turn the
    // camera by 2.5 degrees, so the yaw has to stay exactly equal.
    input.now().touchDown(0, {100, 100});
    e.frame();
    EXPECT_EQ(cam->obj().eulerAngles().y, released);
}

}  // namespace
