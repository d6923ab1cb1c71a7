// Choosing the next ride in the garage: the map screen's buttons and their launches, the
// challenge list's levels and stars, the track list's purchases and choices, and the network
// track choice of the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/leveliin.h"
#include "game/menus/selecttrack.h"
#include "game/menus/trackselectia.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// What the progress display shows at the end of each frame (kept past the scene it watches).
std::vector<std::string> seen;
// Writes one entry per frame in the form "90% 90": the caption, then the bar's value cut to a
// whole number. It lives in the garage scene and goes with it, so the list stops growing once the
// ride has loaded.
struct LoadWatch : engine::Component {
    void lateUpdate() override {
        auto* t = find("Text_Load_Value")->getComponent<engine::Text>();
        auto* bar = find("Slider_LoadingBar")->getComponent<engine::Slider>();
        seen.push_back(t->text + " " + std::to_string(static_cast<int>(bar->value())));
    }
};
REGISTER_COMPONENT(LoadWatch) {}

// Opening the garage is left to each test and not done in a SetUp, because the stored keys for
// coins, unlocked tracks and stars have to be written first to count when the garage is built.
class Selection : public garage_test::Garage, public ::testing::Test {
  protected:
    void openGarage() {
        prefs().setInt("newplayergarages", 1);
        open();
    }
    void click(const std::string& button) {
        engine::need(object(button).getComponent<engine::Button>(), "no button").click();
    }
    game::leveliin& level(int k) {
        return *object("challengelevel" + std::to_string(k)).getComponent<game::leveliin>();
    }
    // Runs frames until the scene changes (or the limit); the new build index.
    int nextScene(int limit = 5) {
        // The marker belongs to the current scene, so its reference turns empty when a load clears
        // that scene, which ends the loop. If nothing loads within the limit, the old build index
        // is returned and the caller's comparison fails.
        engine::Ref<engine::GameObject> marker = scene().create("scenemarker");
        for (int i = 0; i < limit && marker; ++i) engine.runFrames(1);
        return scene().buildIndex();
    }
};

// The 15 stored beforehand must be overwritten with 1 on opening, so the choice of an earlier
// visit does not carry over.
TEST_F(Selection, TheMapScreenHoldsItsMapsAndShowingItStoresMapOne) {
    prefs().setInt("maa", 15);
    openGarage();
    EXPECT_EQ(key("maa"), 1);
    for (int map : {1, 6, 7, 8, 12, 19}) {
        SCOPED_TRACE(map);
        auto& b = object("leveliin" + std::to_string(map));
        auto* l = b.getComponent<game::leveliin>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->leveliinn, map);
        EXPECT_EQ(l->unlocked, 1);
        EXPECT_FALSE(b.child(2)->activeSelf()) << "every map is open from the start";
    }
    EXPECT_EQ(all("Text_Load_Value").size(), 1u);
    EXPECT_FLOAT_EQ(object("Slider_LoadingBar").getComponent<engine::Slider>()->maxValue, 100);
}

// Two maps have scenes of their own: 7 loads build index 2 and 6 loads build index 4. nextScene(1)
// allows a single frame, so a load spread over several frames would fail here.
TEST_F(Selection, MapsSixAndSevenLoadTheirScenesAtOnce) {
    for (auto [map, index] : {std::pair{7, 2}, std::pair{6, 4}}) {
        SCOPED_TRACE(map);
        openGarage();
        // A stopped clock must not follow the player into the ride; the click has to set it back
        // to 1.
        engine.time().timeScale = 0;
        // Counted first, because the check is that the click adds exactly one overlay, whatever
        // the garage already holds.
        const size_t overlays = all("loading").size();
        click("leveliin" + std::to_string(map));
        EXPECT_EQ(key("maa"), map);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
        EXPECT_EQ(all("loading").size(), overlays + 1);
        EXPECT_EQ(text("Text_Load_Value"), "");
        EXPECT_EQ(nextScene(1), index);
    }
}

TEST_F(Selection, OtherMapsLoadTheMainRideWithItsProgressShownEachFrame) {
    openGarage();
    scene().create("watch")->addComponent<LoadWatch>();
    engine.runFrames(1);
    // Drops the entry from the frame that started the watcher, so that the list holds only frames
    // after the click.
    seen.clear();
    click("leveliin12");
    EXPECT_EQ(key("maa"), 12);
    EXPECT_EQ(text("Text_Load_Value"), "0%");
    engine.runFrames(1);
    engine.runFrames(1);
    EXPECT_EQ(scene().buildIndex(), 1);
    // The click itself already shows "0%". The first frame then ends at 0 and the second at 90,
    // and by then the ride is loaded and the watcher gone, so no entry for 100 is expected.
    EXPECT_EQ(seen, (std::vector<std::string>{"0% 0", "90% 90"}));
}

// Five cases side by side: level 0 is open without a key, level 1 is closed, and levels 2, 3 and 4
// are open with rankings 2, 4 and 0. Captions count from one, so challengelevel1 reads "Lvl 2".
TEST_F(Selection, ChallengeLevelsOpenWithTheirStars) {
    prefs().setInt("unlockedchallenge2", 1);
    prefs().setInt("challengeranking2", 2);
    prefs().setInt("unlockedchallenge3", 1);
    prefs().setInt("challengeranking3", 4);
    prefs().setInt("unlockedchallenge4", 1);  // ranking 0
    openGarage();
    click("challengesbutton");  // the list refreshes as it opens
    engine.runSeconds(0.3);
    EXPECT_EQ(object("levelmenu").localPosition(), engine::Vec3(0, 0, 0));

    auto& zero = object("challengelevel0");
    EXPECT_TRUE(zero.getComponent<engine::Button>()->interactable);
    EXPECT_EQ(zero.getComponent<engine::Image>()->color, engine::Color(1, 1, 1, 1));

    auto& one = object("challengelevel1");  // no key: closed, captioned all the same
    EXPECT_EQ(one.child(0)->getComponent<engine::Text>()->text, "Lvl 2");
    EXPECT_FALSE(one.getComponent<engine::Button>()->interactable);
    EXPECT_FALSE(one.child(1)->activeSelf());

    // Child 0 of a level button is its caption and children 1 to 3 are the stars, hence the loops
    // from 1 to 3.
    auto star = [&](int lvl, int c) { return object("challengelevel" + std::to_string(lvl)).child(c); };
    auto sprite = [&](int lvl, int c) {
        return star(lvl, c)->getComponent<engine::Image>()->sprite.name;
    };
    // Two stars: children 3 and 2 filled, child 1 empty, all three shown.
    EXPECT_EQ(sprite(2, 3), "star");
    EXPECT_EQ(sprite(2, 2), "star");
    EXPECT_EQ(sprite(2, 1), "star2");
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(star(2, c)->activeSelf());
    // Four: shown, pictures as the scene made them.
    for (int c = 1; c <= 3; ++c) {
        EXPECT_TRUE(star(3, c)->activeSelf());
        EXPECT_EQ(sprite(3, c), "");
    }
    // None: nothing changes.
    for (int c = 1; c <= 3; ++c) {
        EXPECT_FALSE(star(4, c)->activeSelf());
        EXPECT_EQ(sprite(4, c), "");
    }
}

// Two keys are written on the way: the level under "challenge" and then the map id 7, which
// replaces the 1 stored when the garage opened.
TEST_F(Selection, AChallengeButtonStoresItsLevelAndLoadsTheTrafficChallenge) {
    openGarage();
    click("challengesbutton");
    click("challengelevel0");
    EXPECT_EQ(key("challenge"), 0);
    EXPECT_EQ(nextScene(), 7);
    // The launch's own map id is the last written.
    EXPECT_EQ(key("maa"), 7);
}

// The price is 10000. With 9999 the click changes nothing, neither coins nor map, and the unlock
// key is not even created; with 10000 the coins go to exactly 0 and the track is both unlocked and
// chosen.
TEST_F(Selection, ATrackIsBoughtWithExactlyItsPriceAndNotWithOneCoinLess) {
    prefs().setInt("coins", 9999);
    openGarage();
    click("track2");
    EXPECT_EQ(key("coins"), 9999);
    EXPECT_EQ(key("maa"), 1);
    EXPECT_FALSE(prefs().hasKey("unlockedmaa2"));
    // The reference tells a reload from a garage left alone: it stays filled while the same button
    // object lives and turns empty once the scene is built anew.
    engine::Ref<engine::GameObject> same = &object("track2");
    engine.runFrames(2);
    EXPECT_TRUE(same);  // still the same garage

    prefs().setInt("coins", 10000);
    engine::Ref<engine::GameObject> before = &object("track2");
    click("track2");
    EXPECT_EQ(key("coins"), 0);
    EXPECT_EQ(key("maa"), 2);
    EXPECT_EQ(key("unlockedmaa2"), 1);
    engine.runFrames(1);
    EXPECT_FALSE(before);  // the garage again, with the track bought
    // A further frame for the rebuilt garage, so its track list has filled in the captions before
    // they are read.
    engine.runFrames(1);
    EXPECT_EQ(object("track2").child(0)->getComponent<engine::Text>()->text, "Select");
    // The bought track's child 1 is moved far away and not switched off, so its position is what
    // has to be checked.
    EXPECT_EQ(object("track2").child(1)->localPosition(), engine::Vec3(9999, 9999, 9999));
    EXPECT_EQ(object("track2").child(2)->getComponent<engine::Text>()->text, "");
}

TEST_F(Selection, ABoughtTrackOrTheFreeOneIsOnlyStoredWhileTheRiderStandsAlone) {
    prefs().setInt("unlockedmaa3", 1);
    openGarage();
    // The case under test needs a rider without a parent, so the test stops here if the garage
    // starts otherwise.
    ASSERT_EQ(object("Player").parent(), nullptr);
    engine::Ref<engine::GameObject> same = &object("track3");
    for (const char* t : {"track3", "track0"}) {
        click(t);
        // Opening the garage stored map 1, so 3 and then 0 can only come from the clicks. Track 0
        // needs no unlock key.
        EXPECT_EQ(key("maa"), std::string(t) == "track3" ? 3 : 0);
        engine.runFrames(2);
        EXPECT_TRUE(same);
    }
}

// The 2 stored before the load has to be gone after the scene's first frame, so a choice from an
// earlier lobby is not taken over. The click on networktrack1 then stores 1.
TEST(NetworkTrack, TheChoiceStartsAtZeroEveryTime) {
    garage_test::Garage g;
    g.prefs().setInt("multitrackis", 2);
    g.engine.loadSceneNow(2);
    g.engine.runFrames(1);
    EXPECT_EQ(g.key("multitrackis"), 0);
    engine::need(g.object("networktrack1").getComponent<engine::Button>(), "no button").click();
    EXPECT_EQ(g.key("multitrackis"), 1);
}

}  // namespace
