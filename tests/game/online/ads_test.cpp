// Rewarded videos: the house video's events and reward, the garage's 20000 coins and buttons,
// the ride's second payout of its coins, the failures of the network, and a video ending with
// its scene.
#include <climits>

#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/ads/admobnayta.h"
#include "game/ridestart/restart.h"
#include "services/ads/EmbeddedAds.h"
#include "tests/game/online/gallery_fixture.h"
#include "tests/game/riding/ride_harness.h"

namespace {

using namespace gallery_test;
using services::EmbeddedAds;

// Plays rewarded videos through the embedded ad network, first in the garage and then in a ride,
// and checks coins, buttons and logged events. count adds one for each log line that contains the
// text, so a partial line is enough and clearing the log restarts the tally. A garage test opens
// the scene, waits for the loads to answer, sets the coins, presses objects by name and lets time
// pass. The reward comes while the video is still up, and closing it is a separate press.
int count(const std::string& line) {
    int n = 0;
    for (const std::string& l : engine::logtail::lines()) n += l.find(line) != std::string::npos;
    return n;
}

struct GarageVideos : Stand {
    // Can be called more than once in a test, as the failure cases do, each time starting a game
    // with other settings.
    void open(std::vector<std::pair<std::string, std::string>> settings = {}) {
        startGame(settings);
        e->loadSceneNow(0);
        e->runFrames(6);  // the network starts, the loads go out a frame later and answer
    }
    // Looks the object up anew on each call, since a scene load replaces the objects. Destroyed
    // ones still in the list are skipped, and a missing name throws instead of handing on a null.
    engine::GameObject& object(const std::string& name) {
        for (engine::GameObject* o : e->scene().objects())
            if (o->name() == name && !o->destroyed()) return *o;
        throw engine::MissingObject(name);
    }
    void press(const std::string& name) { object(name).getComponent<engine::Button>()->click(); }
    // The same search without the throw, for objects whose absence is an expected result.
    bool on(const std::string& name) {
        for (engine::GameObject* o : e->scene().objects())
            if (o->name() == name && !o->destroyed()) return true;
        return false;
    }
    game::admobnayta& admob() { return *object("admob").getComponent<game::admobnayta>(); }
};

TEST_F(GarageVideos, WatchedToTheEndPaysOnceAndHidesItsButton) {
    open();
    e->prefs().setInt("coins", 0);
    EXPECT_EQ(count("Rewarded ad loaded."), 1);
    EXPECT_EQ(count("Rewarded interstitial ad loaded."), 1);
    // A loaded video moves the button to this marker; the garage hides it by moving it far off,
    // not by switching it off.
    EXPECT_EQ(object("gotodailyspin").localPosition(), object("mainoksenpaikka").localPosition());
    press("gotodailyspin");
    e->runFrames(2);
    ASSERT_TRUE(on(EmbeddedAds::kVideo));
    EXPECT_EQ(count("Rewarded ad opening."), 1);
    EXPECT_EQ(count("Rewarded ad recorded an impression."), 1);
    press(EmbeddedAds::kVideo);  // a press on the video is a click
    e->runFrames(2);
    EXPECT_EQ(count("Rewarded ad recorded a click."), 1);
    // Long enough for the reward, which a close after 2 s does not reach.
    seconds(5.2);
    EXPECT_EQ(count("Rewarded ad granted a reward: 1"), 1);
    EXPECT_EQ(e->prefs().getInt("coins"), 20000);
    EXPECT_EQ(object("coins").getComponent<engine::Text>()->text, "20000");
    EXPECT_EQ(object("gotodailyspin").position(), (engine::Vec3{9999, 9999, 9999}));
    press(EmbeddedAds::kClose);
    e->runFrames(3);
    EXPECT_FALSE(on(EmbeddedAds::kVideo));
    EXPECT_EQ(count("Rewarded ad closed."), 1);
    EXPECT_EQ(count("Requesting Rewarded ad."), 1);  // the garage loads no new one
    // Two such lines go with one reward; the coins above still rose by 20000 just once.
    EXPECT_EQ(count("antoipalkan"), 2);

    // A spent video does not show again.
    admob().ShowRewardedAd();
    e->runFrames(2);
    EXPECT_EQ(count("Rewarded ad failed to show with error: The video was already shown."), 1);
    EXPECT_EQ(e->prefs().getInt("coins"), 20000);
}

TEST_F(GarageVideos, ClosedEarlyGrantsNothingAndAFullWalletStaysFull) {
    open();
    // Leaves room for only 5 of the 20000 coins, so a payout has to stop at the limit.
    e->prefs().setInt("coins", INT_MAX - 5);
    press("gotodailyspin2");
    seconds(2);
    press(EmbeddedAds::kClose);
    // Runs on past the moment the reward would have come, so a late payment would show in the
    // coins.
    seconds(5);
    EXPECT_EQ(count("Rewarded interstitial ad closed."), 1);
    EXPECT_EQ(count("granded a reward"), 0);
    EXPECT_EQ(e->prefs().getInt("coins"), INT_MAX - 5);

    game::admobnayta& a = admob();
    a.RequestAndLoadRewardedAd();  // a fresh video for the full wallet
    e->runFrames(2);
    a.ShowRewardedAd();
    seconds(5.5);
    EXPECT_EQ(e->prefs().getInt("coins"), INT_MAX);  // saturated, not wrapped
}

TEST_F(GarageVideos, NetworkFailuresAreLoggedAndNothingElseHappens) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> settings;
        const char* line;
    };
    // The offline line ends before its reason, which works because count looks for part of a line.
    for (const Case& c :
         {Case{"no fill", {{"ads.fill", "false"}}, "Rewarded ad failed to load."},
          Case{"load error", {{"ads.loadError", "Internal error"}},
               "Rewarded ad failed to load with error: Internal error"},
          Case{"offline", {{"ads.offline", "true"}}, "Rewarded ad failed to load with error: "}}) {
        SCOPED_TRACE(c.what);
        // Cleared before opening, so the tallies cover this case's loads alone.
        engine::logtail::clear();
        open(c.settings);
        EXPECT_EQ(count(c.line), 1);
        EXPECT_EQ(object("gotodailyspin").localPosition(), (engine::Vec3{9999, 9999, 9999}));
        press("gotodailyspin");
        EXPECT_EQ(count("Rewarded ad is not ready yet."), 1);
        e->runFrames(2);
        EXPECT_FALSE(on(EmbeddedAds::kVideo));
    }
    engine::logtail::clear();
    // Here the video loads and the showing fails, so the error comes after the press and the 5
    // coins stay.
    open({{"ads.showError", "Ad already expired"}});
    e->prefs().setInt("coins", 5);
    press("gotodailyspin");
    seconds(6);
    EXPECT_EQ(count("Rewarded ad failed to show with error: Ad already expired"), 1);
    EXPECT_EQ(e->prefs().getInt("coins"), 5);
}

TEST_F(GarageVideos, VideoMenuRouletteAndTheShownButton) {
    open({{"ads.fill", "false"}});
    // The stand's moped marks "pelasi" when it starts: take the mark away for a first run.
    e->prefs().deleteKey("pelasi");
    press("videobutton");
    EXPECT_EQ(object("videomenu").localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(object("videohiddentext").getComponent<engine::Text>()->text, "0/10 watched");
    EXPECT_EQ(object("videoturbotext").getComponent<engine::Text>()->text, "0/10 watched");
    // Before the first ride the video button stays away, after it shows even without a video.
    EXPECT_EQ(object("gotodailyspin").localPosition(), (engine::Vec3{9999, 9999, 9999}));
    e->prefs().setInt("pelasi", 1);
    admob().naytarulettiinnappi();
    EXPECT_EQ(object("gotodailyspin").localPosition(), object("mainoksenpaikka").localPosition());

    // Starting from 3 shows that each press adds a spin to those already held: two presses make 5.
    e->prefs().setInt("dailyspins", 3);
    press("videoroulette");
    press("videoroulette");
    EXPECT_EQ(e->prefs().getInt("dailyspins"), 5);
    EXPECT_EQ(object("Roulette").localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(object("Button_Spin").getComponent<engine::Button>()->interactable);
    press("videomenuclose");
    // Closing moves the menu away from the origin, where the open menu sits.
    EXPECT_EQ(object("videomenu").localPosition(), (engine::Vec3{9990, 990, 0}));
}

TEST_F(GarageVideos, AVideoEndsWithItsSceneWithoutAReward) {
    open();
    e->prefs().setInt("coins", 0);
    press("gotodailyspin");
    seconds(1);
    // The scene is loaded again after one second, before a reward is due. The six seconds that
    // follow outlast the video, so a reward carried over would show.
    e->loadScene(0);
    seconds(6);
    EXPECT_EQ(e->prefs().getInt("coins"), 0);
    EXPECT_EQ(count("granted a reward"), 0);
}

class RideVideos : public ride_test::RideHarness {
  protected:
    // Works like the garage's lookup, but on the ride harness's engine.
    engine::GameObject& named(const char* n) {
        for (engine::GameObject* o : e.scene().objects())
            if (o->name() == n && !o->destroyed()) return *o;
        throw engine::MissingObject(n);
    }
};

TEST_F(RideVideos, RewardPaysTheRideCoinsAgainAndHidesTheButtonUntilARestart) {
    // Halves go to the even neighbour: 2.5 pays 2 and 3.5 pays 4, so 100 coins become 102 and 104.
    // Rounding up would pay 3 for the first, cutting off 3 for the second.
    for (auto [roundcoins, added] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}}) {
        SCOPED_TRACE(roundcoins);
        // Both turns share one log, so without this the second turn's tallies would include the
        // first's.
        engine::logtail::clear();
        e.prefs().setInt("coins", 100);
        spawn();
        e.runFrames(6);
        EXPECT_EQ(count("Requesting Rewarded Interstitial ad."), 0);  // rides load one kind
        bike().roundcoins = roundcoins;
        named("Button_Continue").getComponent<engine::Button>()->click();
        e.runSeconds(5.3);
        EXPECT_EQ(e.prefs().getInt("coins"), 100 + added);
        // In a ride the button is switched off, not moved away as in the garage.
        EXPECT_FALSE(named("Button_Continue").activeSelf());
        EXPECT_EQ(count("antoipalkan"), 1);
        EXPECT_EQ(count("Requesting Rewarded ad."), 1);
        named(EmbeddedAds::kClose).getComponent<engine::Button>()->click();
        e.runFrames(3);
        EXPECT_EQ(count("Requesting Rewarded ad."), 2);  // at once, for the next crash
        EXPECT_EQ(count("Rewarded ad loaded."), 2);
    }
    // A restart after the next crash offers the video again.
    e.scene().find("Player")->sendMessage("kaatuunytt");
    e.runSeconds(6);
    // The loop left the button switched off, so finding it on afterwards comes from the crash and
    // restart.
    named("crashrestart").getComponent<game::restart>()->restartkuollut();
    EXPECT_TRUE(named("Button_Continue").activeSelf());
}

}  // namespace
