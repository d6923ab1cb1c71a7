// The ride's pause and game menu: the moped frozen and released as it was, the map and the
// counts, the rides that never freeze, a pause while the moped is stopped by a crash, the map
// size toggle and leaving the ride.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ScenePictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/gamemenu.h"
#include "game/menus/showoptions2.h"
#include "game/modes/daily/dailytask.h"
#include "game/riding/BikeControl.h"
#include "tests/game/riding/ride_harness.h"

namespace {

// There are two kinds of pause. pause() clicks the ride's button and gives the one with the map;
// the settings pause has no helper and is called on pauseButton() as naytasettingsmenuaa(), ended
// by piilotamenuaa(). menuX() tells whether the menu is in: 0 when shown, beyond 1000 when parked.
class Pause : public ride_test::RideHarness {
  protected:
    engine::GameObject& named(const char* n) { return engine::need(e.scene().find(n).get()); }
    void click(const char* button) { named(button).getComponent<engine::Button>()->click(); }
    void pause() { click("settingsbutton"); }
    void resume() { click("gamemenuresume"); }
    // The component sits on the same object as the button that pause() clicks, so both ways in
    // reach one and the same state.
    game::showoptions2& pauseButton() {
        return *named("settingsbutton").getComponent<game::showoptions2>();
    }
    game::gamemenu& menu() { return *named("gamemenu").getComponent<game::gamemenu>(); }
    float menuX() { return named("gamemenu").localPosition().x; }
};

TEST_F(Pause, APausedMopedStaysPutThenRidesOn) {
    ride();
    throttle(1.0, 0.6f);
    // A marker value: the resume has to hand back the same 12, which shows that the pause did not
    // reset the wheelie state.
    bike().Wheelie = 12;
    pause();
    EXPECT_EQ(menuX(), 0);
    EXPECT_EQ(bike().ready, 0);
    EXPECT_EQ(bike().olipaussil, 1);
    // Taken after the pause, so the distance measured next is drift during the five seconds and
    // not the way ridden before.
    const engine::Vec3 at = findMoped()->position();
    e.runSeconds(5);
    EXPECT_LT((findMoped()->position() - at).length(), 1e-3);
    // Changed while paused to show that the resume sets the volume to 1 and does not keep what it
    // finds.
    engine::AudioListener::volume = 0.3f;
    resume();
    EXPECT_GT(menuX(), 1000);
    EXPECT_EQ(bike().ready, 1);
    EXPECT_FLOAT_EQ(bike().Wheelie, 12);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1);
    EXPECT_TRUE(findMoped()->child(0)->activeSelf());
    throttle(1.5, 0.8f);
    // Measured from the place where the moped was held, so it proves that the moped really moves
    // again and not only that its flags are back.
    EXPECT_GT((findMoped()->position() - at).length(), 0.5f);
}

TEST_F(Pause, TheMapPauseStartsTheRideCoinsAgainTheSettingsPauseKeepsThem) {
    ride();
    bike().roundcoins = 250;
    pause();
    // The map pause clears the coins at once, from 250 to 0, before any resume.
    EXPECT_FLOAT_EQ(bike().roundcoins, 0);
    EXPECT_TRUE(named("mapcamera").activeSelf());
    // The ridden track hides two items.
    EXPECT_EQ(named("hiddens").getComponent<engine::Text>()->text, "2 hiddens left");
    EXPECT_EQ(named("mapcamera").getComponent<engine::Camera>()->orthographicSize, 400);
    resume();
    EXPECT_TRUE(named("mapcamera").activeSelf());  // stays on after the resume

    // Filled again because the first pause emptied it; otherwise the settings pause would have
    // nothing to keep.
    bike().roundcoins = 250;
    pauseButton().naytasettingsmenuaa();
    EXPECT_EQ(menuX(), 0);
    EXPECT_FLOAT_EQ(bike().roundcoins, 250);
    // The settings pause holds the ride by switching the control component off, and
    // piilotamenuaa() switches it on again.
    EXPECT_FALSE(bike().enabled());
    EXPECT_TRUE(findMoped()->child(0)->activeSelf());  // the settings pause keeps the rig
    pauseButton().piilotamenuaa();
    EXPECT_TRUE(bike().enabled());
}

// The stored value follows the task only while "dailytaskdone" is not set: 42.5 is written by the
// first pause, and after the key is 1 the later 60 is not, so 42.5 remains. The menu opens in both
// cases.
TEST_F(Pause, TheSettingsPauseStoresTheDaysWheelieProgressUntilTheTaskIsDone) {
    ride();
    auto* task = named("dailytask").getComponent<game::dailytask>();
    ASSERT_NE(task, nullptr);
    task->keulamaara = 42.5f;
    pauseButton().naytasettingsmenuaa();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("keulamaara"), 42.5f);
    // Ends the first pause, so that the next call is a new one with its own chance to store.
    pauseButton().piilotamenuaa();

    e.prefs().setInt("dailytaskdone", 1);
    task->keulamaara = 60;
    pauseButton().naytasettingsmenuaa();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("keulamaara"), 42.5f);
    EXPECT_EQ(menuX(), 0);
}

TEST_F(Pause, APauseDuringTheCrashLeavesTheMopedToTheCrash) {
    ride();
    throttle(1.0, 0.6f);
    bike().kaatuunyttimer();
    e.runSeconds(2);
    // The state is recorded two seconds into the crash and not assumed, since the test only asks
    // that pause and resume leave it as the crash had it.
    const bool kinematic = body().isKinematic;
    const bool enabled = bike().enabled();
    pause();
    EXPECT_EQ(bike().enabled(), enabled);
    EXPECT_EQ(bike().ready, 0);
    resume();
    // After a plain pause the resume sets ready to 1. Here it has to stay 0, or the resume would
    // hand control back in the middle of the crash.
    EXPECT_EQ(bike().ready, 0);
    EXPECT_EQ(bike().enabled(), enabled);
    EXPECT_EQ(body().isKinematic, kinematic);
    EXPECT_GT(menuX(), 1000);
}

// The pause falls at 0.3 s, before the release at 0.6 s, and the wait carries the ride past that
// moment. The release must not set the moped free under the open menu; the resume does it instead,
// making ready 1 and the body non-kinematic.
TEST_F(Pause, APauseBeforeTheReleaseHoldsTheMopedUntilTheResume) {
    setStats({});
    spawn();
    e.runSeconds(0.3);
    pause();
    const engine::Vec3 at = findMoped()->position();
    e.runSeconds(2);  // past the start-up's release at 0.6 s
    EXPECT_LT((findMoped()->position() - at).length(), 1e-3);
    EXPECT_TRUE(body().isKinematic);
    resume();
    EXPECT_EQ(bike().ready, 1);
    EXPECT_FALSE(body().isKinematic);
}

TEST_F(Pause, TheMapSizeToggleGoesBackAndChangesNothingWithoutTheMap) {
    ride();
    engine::GameObject& panel = named("Panel");
    // Kept from before any toggle, as the place the panel has to return to.
    const engine::Vec3 small = panel.localPosition();
    // A settings pause leaves the map camera off: the toggle changes nothing.
    named("mapcamera").setActive(false);
    pauseButton().naytasettingsmenuaa();
    menu().karttaisoksi();
    EXPECT_EQ(menu().karttaisona, 0);
    EXPECT_EQ(panel.localPosition(), small);
    pauseButton().piilotamenuaa();

    // This pause switches the map camera on, which is what lets the toggle work. The camera size
    // goes from the pause's 400 to 999 for the large map and then to 333, so going back restores
    // the panel's place but not the first camera size.
    pause();
    menu().karttaisoksi();
    EXPECT_EQ(menu().karttaisona, 1);
    EXPECT_EQ(panel.localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(named("mapcamera").getComponent<engine::Camera>()->orthographicSize, 999);
    menu().karttaisoksi();
    EXPECT_EQ(panel.localPosition(), small);
    EXPECT_EQ(panel.getComponent<engine::RectTransform>()->size.x, menu().sizee);
    EXPECT_EQ(named("mapcamera").getComponent<engine::Camera>()->orthographicSize, 333);
}

TEST_F(Pause, TheMapCameraHangsAboveTheRideCameraLookingDown) {
    ride();
    pause();
    // One frame is run before the map camera is compared with the ride camera. Only x and z have
    // to agree, as the height differs by design of the view from above.
    e.frame();
    engine::GameObject& map = named("mapcamera");
    engine::GameObject& cam = named("Main Camera");
    EXPECT_NEAR(map.position().x, cam.position().x, 1e-3);
    EXPECT_NEAR(map.position().z, cam.position().z, 1e-3);
    EXPECT_NEAR(map.localEulerAngles().x, 90, 1e-2);
    // It draws into the picture the game menu's panel shows.
    auto* camera = map.getComponent<engine::Camera>();
    // Must come first: two empty pictures would compare equal on the next line and the test would
    // pass without any picture.
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(e.scene().system<engine::ScenePictures>().find("mapcamera"), camera->targetTexture);
    EXPECT_EQ(named("Panel").getComponent<engine::Image>()->sprite.name, "mapcamera");
}

TEST_F(Pause, LeavingTheRideLoadsTheGarageAtFullSpeed) {
    ride();
    pause();
    // Slowed on purpose after the pause, so that the final 1 can only come from leaving the ride.
    e.time().timeScale = 0.5f;
    click("togarage");
    e.frame();
    EXPECT_EQ(e.scene().buildIndex(), 0);
    EXPECT_FLOAT_EQ(e.time().timeScale, 1);
}

// Each scene gets a menu, a map and a moped made by hand, so the check does not depend on what the
// scene itself holds. Menu and map must react while the control component stays enabled
// throughout.
TEST_F(Pause, RidesThatNeverFreezeOnlyMoveTheMenuIn) {
    for (int index : {3, 5, 6, 8}) {
        SCOPED_TRACE(index);
        e.loadSceneNow(index);
        e.frame();
        engine::GameObject* menuPanel = e.scene().create("gamemenu");
        // The parking place, which hideoptions() must bring back: x goes from 9990 to 0 and to
        // 9990 again.
        menuPanel->setLocalPosition({9990, 0, 0});
        engine::GameObject* map = e.scene().create("map");
        map->setActive(false);
        engine::GameObject* moped = e.scene().instantiate("mopo0", {0, 1, 0}, {});
        moped->setName("mopo");
        e.frame();
        auto* b = moped->getComponent<game::BikeControl>();
        auto* d = e.scene().create("pause")->addComponent<game::showoptions2>();
        // The component is built in code, so its fields are filled by hand, and before showopti(),
        // which switches on the map given here.
        d->shownumber = 11;
        d->mapcamera = map;
        d->showopti();
        EXPECT_EQ(menuPanel->localPosition(), engine::Vec3(0, 0, 0));
        EXPECT_TRUE(map->activeSelf());
        EXPECT_TRUE(b->enabled());
        d->hideoptions();
        EXPECT_EQ(menuPanel->localPosition().x, 9990);
    }
}

}  // namespace
