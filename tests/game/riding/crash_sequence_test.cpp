// A crash in the main ride: the rider falls as a ragdoll off the moped, the respawn marker goes
// to the crash point and grows, the crash count and the day's best are stored, the summary,
// experience and continue panels come on their times and the moped is held where it lies.
// Other rides only show their crash menu.
#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/Text.h"
#include "game/ridestart/spawnplace2.h"
#include "game/riding/BikeAnimation.h"
#include "tests/game/asset_engine.h"
#include "tests/game/riding/ride_harness.h"

namespace {

class CrashSequence : public ride_test::RideHarness {
  protected:
    engine::GameObject& rider() { return *e.scene().find("Player"); }
    game::BikeAnimation& anim() { return *rider().getComponent<game::BikeAnimation>(); }
    game::BikeCamera& camera() {
        return *e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    }
    engine::GameObject& named(const char* n) { return *e.scene().find(n); }
    // The moped's own crash: it hands its speed to the rider and calls the crash sequence.
    void crash() { bike().kaatuunyttimer(); }
    void until(double t0, double after) { e.runSeconds(t0 + after - e.time().time); }
};

TEST_F(CrashSequence, MainRideRunsTheWholeSequenceOnItsTimes) {
    ride();
    throttle(1.5, 0.7f);
    game::BikeControl& b = bike();
    b.roundcoins = 41.6f;
    b.stunts.roundmytime = 12.2f;
    b.stunts.roundlongestmytime = 8.5f;
    e.prefs().setFloat("dailyrecord", 12);
    e.prefs().setFloat("kaatuilaskuri2", 4);
    engine::GameObject& moped = *findMoped();
    engine::GameObject& player = rider();
    const engine::Vec3 pelvisAt = player.findChild("Root/ Pelvis")->position();
    const double t0 = e.time().time;
    const float atSpeed = b.speed;
    crash();
    EXPECT_FLOAT_EQ(anim().kaatumisvauhti, atSpeed);
    EXPECT_EQ(b.crashes.kaatui, 1) << "the sequence marks the moped crashed";

    // At once: ragdoll, rider off the moped, moped stopped, camera in its crash view.
    EXPECT_TRUE(player.getComponent<engine::Ragdoll>()->ragdollActive());
    EXPECT_EQ(player.parent(), nullptr);
    EXPECT_FALSE(player.getComponent<engine::Animator>()->enabled());
    EXPECT_EQ(anim().time, 1);
    EXPECT_EQ(anim().kaatui, 1);
    EXPECT_TRUE(bike().crash);
    EXPECT_EQ(bike().ready, 0);
    EXPECT_FALSE(bike().enabled());
    EXPECT_EQ(camera().ready, 2);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("kaatuilaskuri2"), 5);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("dailyrecord"), 41.6f);
    EXPECT_EQ(
        (named("spawnplace2").position() - (moped.position() + engine::Vec3{0, 1, 0})).length(), 0);
    EXPECT_EQ(named("spawnplace2").getComponent<game::spawnplace2>()->kasvaa, 1);
    EXPECT_EQ(named("mydailyscore").getComponent<engine::Text>()->text,
              "Total score:\n42\n\nWheelie: 12m.\nEndo: 0m.\nDrifting: 0m.\nCoins: 0\nLongest "
              "wheelie: 9m.");
    EXPECT_TRUE(named("aaniparent").destroyed());

    // 1.3 s: normal time, free look, the wheels and the shell out of the simulation.
    e.time().timeScale = 0.5f;
    until(t0, 1.25);
    EXPECT_FALSE(named("kamerakaantyy").child(0)->activeSelf());
    until(t0, 1.35);
    EXPECT_FLOAT_EQ(e.time().timeScale, 1);
    EXPECT_TRUE(named("kamerakaantyy").child(0)->activeSelf());
    EXPECT_TRUE(e.scene().findAll("WheelFrontWheelCollider").empty());
    EXPECT_TRUE(moped.findChild("Collider")->getComponent<engine::BoxCollider>()->isTrigger());
    const float restY = moped.position().y;

    // 3 s: the experience panel; the respawn marker has grown for 151 physics steps.
    auto& marker = *named("spawnplace2").getComponent<game::spawnplace2>();
    until(t0, 2.9);
    EXPECT_EQ(marker.kasvaa, 1);
    EXPECT_TRUE(marker.getComponent<engine::SphereCollider>()->enabled());
    engine::GameObject& experience = *named("calculatorparent").child(0);
    experience.setActive(false);
    until(t0, 3.1);
    EXPECT_TRUE(experience.activeSelf());
    EXPECT_EQ(marker.kasvaa, 0);
    EXPECT_FALSE(marker.getComponent<engine::SphereCollider>()->enabled());

    // 5.8 s: crash menu state, the moped frozen where it lies, the continue panel on screen.
    engine::GameObject& cont = named("playcontinueparent");
    until(t0, 5.7);
    EXPECT_EQ(camera().ready, 2);
    EXPECT_FALSE(cont.child(0)->activeSelf());
    until(t0, 5.9);
    EXPECT_EQ(camera().ready, 3);
    EXPECT_TRUE(cont.child(0)->activeSelf());
    EXPECT_EQ(cont.localPosition(), engine::Vec3{});
    EXPECT_NEAR(moped.position().y, restY, 0.01f) << "the body must not sink through the ground";
    // The ragdoll fell and lies on the ground, not below it.
    const engine::Vec3 pelvis = player.findChild("Root/ Pelvis")->position();
    EXPECT_LT(pelvis.y, pelvisAt.y - 0.2f);
    EXPECT_GT(pelvis.y, -0.5f);
}

TEST_F(CrashSequence, SecondCallAndUnbeatenBestChangeNothingStored) {
    ride();
    bike().roundcoins = 30;
    e.prefs().setFloat("dailyrecord", 30);
    crash();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("dailyrecord"), 30) << "an equal score is no new best";
    EXPECT_FLOAT_EQ(e.prefs().getFloat("kaatuilaskuri2"), 1);
    e.frame();
    bike().roundcoins = 99;
    crash();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("dailyrecord"), 30);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("kaatuilaskuri2"), 1);
}

TEST(RideSummaryText, LinesByWhatTheRideHad) {
    struct Case {
        game::RideSummary s;
        const char* text;
    } cases[] = {
        {{41.6f, 12.2f, 0, 0, 0, 8.5f},
         "Total score:\n42\n\nWheelie: 12m.\nEndo: 0m.\nDrifting: 0m.\nCoins: 0\nLongest wheelie: "
         "9m."},
        {{0.4f, 0, 0, 0, 0, 0},
         "Total score:\n0\n\nWheelie: 0m.\nEndo: 0m.\nDrifting: 0m.\nCoins: 0\nLongest wheelie: "
         "0m."},
        // Values that round to nothing still show their 0: no line loses its number.
        {{100, 3, 0, 2.5f, 7, 2},
         "Total score:\n100\n\nWheelie: 3m.\nEndo: 0m.\nDrifting: 3m.\nCoins: 7\nLongest wheelie: "
         "2m."},
        {{10, 0, 4.4f, 0, 0, 0},
         "Total score:\n10\n\nWheelie: 0m.\nEndo: 4m.\nDrifting: 0m.\nCoins: 0\nLongest wheelie: "
         "0m."},
        {{10, 0, 0, 0.3f, 0, 0},
         "Total score:\n10\n\nWheelie: 0m.\nEndo: 0m.\nDrifting: 0m.\nCoins: 0\nLongest wheelie: "
         "0m."},
    };
    for (const Case& c : cases) EXPECT_EQ(game::rideSummaryText(c.s), c.text);
}

// A ride that is not one of the two main rides: the crash shows the crash menu only.
TEST(CrashInOtherRide, ShowsTheCrashMenuOnly) {
    engine::Engine e(game_test::assetConfig());
    engine::logtail::setQuiet(true);
    e.loadSceneNow(8);
    engine::GameObject* menu = e.scene().create("crashmenu");
    menu->setLocalPosition({9990, 9990, 0});
    engine::GameObject* moped = e.scene().instantiate("mopo0");
    moped->setName("mopo");
    e.frame();
    engine::GameObject& rider = *moped->findChild("MainBody/MainBody2/Player");
    auto& anim = *rider.getComponent<game::BikeAnimation>();
    e.time().timeScale = 0.5f;
    anim.kaatuunytt();
    EXPECT_EQ(menu->localPosition(), engine::Vec3{});
    EXPECT_EQ(anim.mopoaa.get(), moped);
    EXPECT_FALSE(rider.getComponent<engine::Ragdoll>()->ragdollActive());
    EXPECT_EQ(rider.parent()->name(), "MainBody2");
    EXPECT_EQ(anim.time, 0);
    EXPECT_FALSE(e.prefs().hasKey("kaatuilaskuri2"));
    e.runSeconds(1.2);
    EXPECT_FLOAT_EQ(e.time().timeScale, 0.5f);
    e.runSeconds(0.2);
    EXPECT_FLOAT_EQ(e.time().timeScale, 1);
    engine::logtail::setQuiet(false);
}

}  // namespace
