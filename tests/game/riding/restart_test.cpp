// Restarting a ride: after a crash the moped, the rider and the broken pieces go and a new moped
// comes 0.5 s later at the start or at the crash point; the throttle stick comes back unless the
// player steers by tilt with button throttle; the button locks for 2 s. The respawn marker's
// growth, continuing a network ride, closing the winner panel and wiping the save.
#include "game/ridestart/restart.h"

#include "engine/physics/sphere_collider.h"
#include "engine/ui/Button.h"
#include "game/ridestart/spawnplace2.h"
#include "game/riding/BikeAnimation.h"
#include "tests/game/asset_engine.h"
#include "tests/game/riding/ride_harness.h"

namespace {

class Restart : public ride_test::RideHarness {
  protected:
    engine::GameObject& named(const char* n) { return *e.scene().find(n); }
    game::restart& button(const char* n) { return *named(n).getComponent<game::restart>(); }
    // A crash in the main ride, with one broken-off piece, run until the continue panel is up.
    void crashed() {
        ride();
        throttle(1.0, 0.6f);
        e.scene().create("brokenpiece")->setTag("tankki");
        e.scene().find("Player")->sendMessage("kaatuunytt");
        e.runSeconds(6);
    }
};

TEST_F(Restart, TanksStillOnAMopedStay) {
    crashed();
    // Another moped in the ride (an opponent, another player) with its tank on.
    engine::GameObject* other = e.scene().create("vastusmopo");
    engine::GameObject* tank = e.scene().create("tank");
    tank->setTag("tankki");
    tank->setParent(other);
    button("crashrestart").restartkuollut();
    EXPECT_FALSE(tank->destroyed());
    EXPECT_EQ(button("crashrestart").respawns.size(), 1u);  // the broken-off piece alone
}

TEST_F(Restart, RespawnsAtTheStartOrAtTheCrashPoint) {
    struct Case {
        const char* button;
        void (game::restart::*click)();
        const char* place;
    } cases[] = {{"crashrestart", &game::restart::restartkuollut, "spawnplace"},
                 {"restarthere", &game::restart::restartkuollut2, "spawnplace2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        crashed();
        engine::GameObject* oldMoped = findMoped();
        engine::GameObject* oldRider = e.scene().find("Player").get();
        engine::GameObject* piece = e.scene().findWithTag("tankki").get();
        named("Control").child(0)->setActive(false);
        const engine::Vec3 place = named(c.place).position();
        game::restart& r = button(c.button);
        (r.*c.click)();
        EXPECT_TRUE(oldMoped->destroyed());
        EXPECT_TRUE(oldRider->destroyed());
        EXPECT_TRUE(piece->destroyed());
        ASSERT_EQ(r.respawns.size(), 1u);
        EXPECT_EQ(named("Main Camera").getComponent<game::BikeCamera>()->ready, 0);
        EXPECT_TRUE(named("Control").child(0)->activeSelf());
        e.runSeconds(1.3);  // the start step 0.5 s after the click, its spawn 0.9 s later
        EXPECT_FALSE(findMoped());
        e.runSeconds(0.2);
        ASSERT_TRUE(findMoped());
        EXPECT_LT((findMoped()->position() - place).length(), 0.01f);
        EXPECT_EQ(named("playcontinueparent").localPosition(), (engine::Vec3{9990, 9990, 0}));
        engine::GameObject* rider = e.scene().find("Player").get();
        ASSERT_TRUE(rider);
        EXPECT_EQ(rider->parent()->name(), "MainBody2");
    }
}

TEST_F(Restart, ButtonLocksForTwoSecondsAndTiltPlayersKeepTheirControls) {
    crashed();
    e.prefs().setInt("nappikaasu", 1);
    e.prefs().setInt("steering", 1);
    named("Control").child(0)->setActive(false);
    game::restart& r = button("crashrestart");
    r.restartkuollut();
    EXPECT_FALSE(named("Control").child(0)->activeSelf());
    auto& b = *r.obj().getComponent<engine::Button>();
    EXPECT_FALSE(b.interactable);
    e.runSeconds(1.9);
    EXPECT_FALSE(b.interactable);
    e.runSeconds(0.2);
    EXPECT_TRUE(b.interactable);
}

TEST_F(Restart, RespawnMarkerGrowsForOneHundredFiftyOneSteps) {
    ride();
    engine::GameObject& marker = named("spawnplace2");
    auto& m = *marker.getComponent<game::spawnplace2>();
    auto& sphere = *marker.getComponent<engine::SphereCollider>();
    EXPECT_FALSE(sphere.enabled());
    m.kasvaanyt();
    EXPECT_TRUE(sphere.enabled());
    int steps = 0;
    while (m.kasvaa == 1 && steps < 1000) {
        const bool overTwo = sphere.radius() > 2.0f;
        m.fixedUpdate();
        ++steps;
        if (overTwo) {
            EXPECT_LE(sphere.radius(), 2.0f) << "above 2.0 for more than one step";
        }
    }
    EXPECT_EQ(steps, 152) << "151 growing steps, then the step that puts it back";
    EXPECT_FALSE(sphere.enabled());
    EXPECT_FLOAT_EQ(m.koko, 0.5f);
    EXPECT_FLOAT_EQ(sphere.radius(), 0.5f);
}

TEST_F(Restart, WinnerPanelParksAndWipeGoesToTheGarage) {
    ride();
    named("winnerscreen").setLocalPosition({});
    button("winnerclose").siirrawinner();
    EXPECT_EQ(named("winnerscreen").localPosition(), (engine::Vec3{9990, 9990, 0}));
    e.prefs().setInt("coins", 5000);
    button("crashrestart").removeall();
    EXPECT_FALSE(e.prefs().hasKey("coins"));
    e.frame();
    EXPECT_EQ(e.scene().buildIndex(), 0);
    EXPECT_FALSE(e.prefs().hasKey("coins")) << "nothing of the ride wrote its values back";
}

// A network ride keeps its scene and its moped: restart resets it in place, continue rides on.
TEST(NetworkRestart, ResetsInPlaceAndContinueRidesOn) {
    engine::Engine e(game_test::assetConfig());
    engine::logtail::setQuiet(true);
    e.loadSceneNow(5);
    auto& s = e.scene();
    for (const char* n : {"gamemenu", "crashmenu", "levelupparent", "Button_Continue"}) s.create(n);
    s.create("spawnplace")->setPosition({3, 1, 4});
    engine::GameObject* moped = s.instantiate("mopo0", {0, 1, 0}, engine::Quat::identity());
    moped->setName("mopo");
    auto* cam = s.create("Main Camera")->addComponent<game::BikeCamera>();
    cam->target = moped;
    engine::GameObject* clicked = s.create("restartbutton");
    auto* r = clicked->addComponent<game::restart>();
    e.frame();
    auto& control = *moped->getComponent<game::BikeControl>();
    control.ready = 0;
    r->continunemultipl();
    EXPECT_EQ(control.ready, 1);
    EXPECT_EQ(s.find("crashmenu")->localPosition(), (engine::Vec3{9990, 9990, 0}));
    EXPECT_EQ(s.find("gamemenu")->localPosition(), (engine::Vec3{9990, 9990, 0}));

    r->restartkuollut();
    EXPECT_FALSE(moped->destroyed());
    EXPECT_LT((moped->position() - engine::Vec3{3, 1, 4}).length(), 1e-4f);
    EXPECT_NEAR(moped->localEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(s.find("levelupparent")->localPosition(), (engine::Vec3{9990, 9990, 0}));
    engine::logtail::setQuiet(false);
}

}  // namespace
