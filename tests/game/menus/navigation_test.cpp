// The garage's screen navigation: panels slid in and parked, the bottom bar and the camera
// orbit taken and given back, and the paint screen's close returning the camera and the
// moped's pieces.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "game/menus/avaamenu.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using menu_test::Menus;

// Opens and closes the garage's screens through the avaamenu component and checks panel positions,
// the bottom bar's children and the controller's toimii flag. A screen's opening hides the bar and
// its matching close brings it back, while statistics and settings leave the bar alone. Panels
// slide in by their Animation player and are parked at x 9990. The paint screen also has to
// restore the camera pose and the moped's visible pieces.
class Navigation : public ::testing::Test {
  protected:
    void SetUp() override {
        m.openGarage();
        m.seconds(2.5);
    }
    game::avaamenu& nav() { return *m.object("navigation").getComponent<game::avaamenu>(); }
    bool barChild(int k) { return m.object("alamenu").child(k)->activeSelf(); }
    Menus m;
};

// Opening hides children 0 to 6, but every close leaves index 4 off, so after the first opening
// that button does not return.
TEST_F(Navigation, ClosingBringsTheBarBackButNeverItsFifthButton) {
    using Op = void (game::avaamenu::*)();
    const std::pair<Op, Op> pairs[] = {{&game::avaamenu::avaamopot, &game::avaamenu::suljemopot},
                                       {&game::avaamenu::avaaosat, &game::avaamenu::suljeosat},
                                       {&game::avaamenu::avaakuski,
                                        &game::avaamenu::suljevaatteet},
                                       {&game::avaamenu::avaapaint, &game::avaamenu::suljepaint}};
    for (auto [open, close] : pairs) {
        (nav().*open)();
        for (int k = 0; k <= 6; ++k) EXPECT_FALSE(barChild(k)) << k;
        (nav().*close)();
        for (int k : {0, 1, 2, 3, 5, 6}) EXPECT_TRUE(barChild(k)) << k;
        EXPECT_FALSE(barChild(4));
    }
}

TEST_F(Navigation, PartsMenuLeavesTheOrbitAndItsCloseGivesItBack) {
    // Starting at 0 means the 1 seen after suljeosat() can only come from that close.
    m.controller().toimii = 0;
    nav().avaaosat();
    EXPECT_EQ(m.controller().toimii, 0);
    nav().suljeosat();
    EXPECT_EQ(m.controller().toimii, 1);
    nav().avaamopot();
    EXPECT_EQ(m.controller().toimii, 0);
    // The windows' own close leaves the orbit and the bar alone.
    m.object("finetuningmenuwindow").setLocalPosition({0, 0, 0});
    // The orbit flag and the bar stay as avaamopot() left them; only the window is parked.
    nav().suljeosat2();
    EXPECT_EQ(m.controller().toimii, 0);
    EXPECT_FALSE(barChild(0));
    EXPECT_NEAR(m.local("finetuningmenuwindow").x, 9990, 1e-3);
}

TEST_F(Navigation, PaintScreenCloseReturnsTheCameraToItsFirstPose) {
    engine::GameObject& cam = m.object("Main Camera");
    engine::GameObject& pivot = m.object("camerapivot");
    // Copied before the first opening; this is the pose that both closes have to lead back to.
    const engine::Vec3 camAt = cam.localPosition(), pivotAngles = pivot.localEulerAngles();
    nav().avaapaint();
    EXPECT_FALSE(m.object("Canvas").child(0)->activeSelf());
    EXPECT_TRUE(m.object("joystickparent").child(1)->activeSelf());
    // Stands in for the player moving the view while painting.
    cam.setLocalPosition({1, 2, 3});
    pivot.setLocalEulerAngles({0, 90, 0});
    nav().suljepaint();
    // Opened a second time with a different cause of movement, to show that the first pose is
    // still the one restored after a repeat.
    nav().avaapaint();
    m.press(3);  // the paint mode moves the camera too
    nav().suljepaint();
    EXPECT_NEAR((cam.localPosition() - camAt).length(), 0, 1e-4);
    EXPECT_NEAR(pivot.localEulerAngles().y, pivotAngles.y, 1e-3);
    EXPECT_TRUE(m.object("Canvas").child(0)->activeSelf());
    EXPECT_FALSE(m.object("joystickparent").child(0)->activeSelf());
    EXPECT_EQ(m.controller().toimii, 1);
}

TEST_F(Navigation, PaintScreenCloseShowsTheMopedsPiecesAgain) {
    engine::GameObject* tank = m.scene().findWithTag("tankki").get();
    // The tank has its renderer on the tagged object itself, the rim on its first child, so the
    // close has to reach both levels.
    tank->getComponent<engine::MeshRenderer>()->setEnabled(false);
    engine::GameObject* rim = m.scene().findWithTag("etuvanne").get();
    rim->child(0)->getComponent<engine::MeshRenderer>()->setEnabled(false);
    nav().avaapaint();
    nav().suljepaint();
    EXPECT_TRUE(tank->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(rim->child(0)->getComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(Navigation, APanelPlacedOnceSlidesInAgainOnTheNextOpening) {
    nav().avaaosat();
    m.press(2);  // the parts code places the panel 1.1 s later and stops its player
    // Just past the 1.1 s at which the parts code places the panel. With its player stopped, the
    // panel could not slide in again unless the next opening switches the player back on.
    m.seconds(1.2);
    engine::Animation& a = *m.object("partsmenu").getComponent<engine::Animation>();
    EXPECT_FALSE(a.enabled());
    nav().suljeosat();
    nav().avaaosat();
    EXPECT_TRUE(a.enabled());
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(Navigation, StatisticsAndSettingsSlideInWithoutTouchingTheBar) {
    // The text shows whole metres. 12.4 gives 12 whether it is rounded or cut off, so the test
    // does not settle which.
    m.prefs().setFloat("myrecord", 12.4f);
    nav().avaastats();
    EXPECT_EQ(m.object("tahetwheelietext").getComponent<engine::Text>()->text, "12m.");
    // Put below the screen, it rises to the middle as its slide-in plays.
    EXPECT_LT(m.local("statsmenu").y, -100);
    EXPECT_NEAR(m.local("statsmenu").x, 0, 1e-3);
    EXPECT_TRUE(m.object("statsmenu").getComponent<engine::Animation>()->isPlaying());
    EXPECT_TRUE(barChild(0));
    // The slide-in has to finish within this half second, ending at y 0.
    m.engine.runSeconds(0.5);
    EXPECT_NEAR(m.local("statsmenu").y, 0, 1e-3);
    nav().avaasettings();
    EXPECT_LT(m.local("settingmenu").y, -100);
    m.engine.runSeconds(0.5);
    EXPECT_NEAR(m.local("settingmenu").y, 0, 1e-3);
    nav().suljesettings();
    EXPECT_NEAR(m.local("settingmenu").x, 9990, 1e-3);
}

TEST_F(Navigation, AMissingPanelEndsTheOperationThere) {
    // An inactive panel counts as missing, and the operation stops at the point where it needs it.
    m.object("levelwindow").setActive(false);
    // Set to 1 beforehand, so that a later step taking the orbit away would show.
    m.controller().toimii = 1;
    nav().avaaratamenu();
    EXPECT_NEAR(m.local("partsmenu").x, 9990, 1e-3);  // the step before stays done
    EXPECT_EQ(m.controller().toimii, 1);              // the steps after never ran
}

}  // namespace
