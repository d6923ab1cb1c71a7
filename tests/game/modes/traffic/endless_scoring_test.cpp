// The endless roads' scoring: the run's record kept only when it beats the stored one, by road
// and scene; the results panels and their rewards; the challenge scene's counter gone once every
// level is done, the endless roads' counter running whatever level the challenge stands at; the
// board opened after a run that is no record, posting the stored best.
#include <algorithm>
#include <optional>

#include "services/backend/client/EmbeddedBackend.h"
#include "services/hub/Services.h"
#include "tests/game/modes/traffic/counter_fixture.h"
#include "tests/game/riding/ride_harness.h"

namespace {

using EndlessRecord = counter_test::CounterTest;

TEST_F(EndlessRecord, ARunIsKeptOnlyWhenItBeatsTheSceneValueAndTheStoredRecord) {
    struct Case {
        int notraffic, maa;
        float record, stored;
        int run;
        const char* key;
        float after;
    };
    // With notraffic 0 the key is endlessrecord2a; with 1, maa picks it: 14 gives
    // endlessrecorddia, 15 endlessrecorddia2. Both comparisons are strict: a run of 100 against a
    // scene value of 100 stores nothing, while 3001 replaces a stored 3000.
    const Case cases[] = {
        {0, 0, 100, 0, 101, "endlessrecord2a", 101},
        {0, 0, 100, 0, 100, "endlessrecord2a", 0},         // the scene value is not passed
        {0, 0, 100, 3000, 2000, "endlessrecord2a", 3000},  // shorter than the day's best
        {0, 0, 100, 3000, 3001, "endlessrecord2a", 3001},
        {1, 14, 100, 0, 500, "endlessrecorddia", 500},
        {1, 15, 100, 0, 500, "endlessrecorddia2", 500},
        {1, 14, 100, 900, 500, "endlessrecorddia", 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.run);
        reset();
        e.prefs().setInt("maa", c.maa);
        // A stored value of 0 leaves the key out, so the 0 expected in the second row is the
        // default of a key never written.
        if (c.stored > 0) e.prefs().setFloat(c.key, c.stored);
        make(0, 1000000000);
        e.frame();
        dc->notraffic = c.notraffic;
        dc->record = c.record;
        dc->passedDistance = c.run;
        dc->tarkastaenkka();
        EXPECT_FLOAT_EQ(e.prefs().getFloat(c.key), c.after);
        // The run may write its own road's key only, or the records of the roads would mix.
        for (const char* other : {"endlessrecord2a", "endlessrecord2apacket", "endlessrecorddia",
                                  "endlessrecorddia2"})
            if (std::string(other) != c.key) {
                EXPECT_FALSE(e.prefs().hasKey(other)) << other;
            }
    }
}

class EndlessScenes : public ride_test::RideHarness {
  protected:
    // The prefs are set before the scene loads, since the counter reads the challenge level as it
    // starts. The 2.5 s give it time to take its moped and begin counting. The result is null when
    // the scene has no counter left.
    game::distanceCounter* load(int index, int challenge) {
        setStats({});
        e.prefs().setInt("challenge", challenge);
        e.prefs().setInt("mopo", 0);
        e.loadSceneNow(index);
        e.runSeconds(2.5);
        return e.scene().findComponent<game::distanceCounter>();
    }
    // The reward popups of the ride, by their text.
    int popups(const std::string& text) {
        int n = 0;
        for (engine::GameObject* o : e.scene().objects())
            if (auto* t = o->getComponent<engine::Text>(); t && t->text == text && !o->destroyed())
                ++n;
        return n;
    }
};

// A stored challenge of 100 is what winning the last level leaves behind. Scene 7 then has no
// counter, while scenes 10, 14 and 18 keep theirs ready, with a goal so high that no ride ends in
// a win.
TEST_F(EndlessScenes, EveryLevelDoneEndsOnlyTheChallengeScenesCounter) {
    EXPECT_EQ(load(7, 100), nullptr);
    EXPECT_FALSE(e.scene().find("Level_Info22"));
    EXPECT_FALSE(e.scene().find("nextchallenge"));
    for (int index : {10, 14, 18}) {
        SCOPED_TRACE(index);
        game::distanceCounter* dc = load(index, 100);
        ASSERT_NE(dc, nullptr);
        EXPECT_TRUE(e.scene().find("Level_Info22"));
        EXPECT_EQ(dc->ready, 1);
        EXPECT_EQ(dc->notraffic, index == 14 ? 1 : 0);
        EXPECT_GT(dc->goal, 1000000000) << "out of reach";
        EXPECT_TRUE(e.scene().find("playfab"));
    }
}

// Scene 18 has notraffic 0 just like scene 10, so that flag alone cannot tell their records apart;
// the last check catches a run filed under the other road's key.
TEST_F(EndlessScenes, ThePacketSeriesKeepsItsOwnRecord) {
    game::distanceCounter* dc = load(18, 0);
    ASSERT_NE(dc, nullptr);
    dc->passedDistance = 2500;
    dc->tarkastaenkka();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("endlessrecord2apacket"), 2500);
    EXPECT_FALSE(e.prefs().hasKey("endlessrecord2a"));
}

TEST_F(EndlessScenes, AShortRunStillOpensTheBoardPostingTheStoredBest) {
    game::distanceCounter* dc = load(10, 0);
    ASSERT_NE(dc, nullptr);
    e.prefs().setString("myname", "Tester");
    // The stored best is set above the 2000 m run, so the run is no record and a 3000 on the board
    // can only come from the store.
    e.prefs().setFloat("endlessrecord2a", 3000);
    auto& backend = *services::Services::of(e).embeddedBackend();
    // Calls made while the scene loaded are dropped, so the list holds only what came after the
    // run was set up.
    backend.clearCalls();
    dc->passedDistance = 2000;
    dc->tarkastaenkka();
    e.runSeconds(3);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("endlessrecord2a"), 3000);
    std::vector<std::string> asked;
    for (const auto& c : backend.calls()) asked.push_back(c.name + " " + c.detail);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "getLeaderboard endlessrecord2a from 0, 50"),
              asked.end())
        << testing::PrintToString(asked);
    // This stays empty when no row bears the name, so a missing post fails the comparison just as
    // a wrong value does.
    std::optional<int32_t> posted;
    backend.getLeaderboardAroundPlayer(
        "endlessrecord2a", 1, services::ProfileFields{true, false, false}, engine::Owner(),
        [&](const services::Board& b) {
            for (const auto& row : b.entries)
                if (row.displayName == std::string("Tester")) posted = row.value;
        },
        [](const services::BackendError&) {});
    e.runFrames(1);
    EXPECT_EQ(posted, 3000) << "the day's best, not the shorter run";
}

TEST_F(EndlessScenes, TheResultsPanelsPayByTheirThresholds) {
    struct Case {
        int run, reward;
    };
    struct Road {
        int index;
        const char* method;
        std::vector<Case> cases;
    };
    // Each limit is tried at its value and one above, because it is strict: on scene 10 a run of
    // 5000 pays 1 and 5001 pays 5, 1000 pays nothing and 1001 pays 1. Scene 14 does the same at
    // 2000 and 500.
    const Road roads[] = {
        {10, "laskepisteet", {{5001, 5}, {5000, 1}, {1001, 1}, {1000, 0}}},
        {14, "laskepisteet2", {{2001, 5}, {2000, 1}, {501, 1}, {500, 0}}},
    };
    for (const Road& r : roads) {
        game::distanceCounter* dc = load(r.index, 0);
        ASSERT_NE(dc, nullptr);
        for (const Case& c : r.cases) {
            SCOPED_TRACE(testing::Message() << r.method << " " << c.run);
            // The balance carries over from case to case, and earlier popups may still be showing,
            // so each check compares with the counts taken just before the call.
            const int before = e.prefs().getInt("liput2");
            const int fives = popups("Reward: 5"), ones = popups("Reward: 1");
            dc->passedDistance = c.run;
            dc->obj().sendMessage(r.method);
            EXPECT_EQ(e.prefs().getInt("liput2") - before, c.reward);
            EXPECT_EQ(popups("Reward: 5") - fives, c.reward == 5);
            EXPECT_EQ(popups("Reward: 1") - ones, c.reward == 1);
            engine::GameObject* panel = e.scene().find("endlessmenu").get();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->parent()->name(), "Canvas");
            EXPECT_EQ(panel->localPosition(), engine::Vec3(0, 0, 0));
            EXPECT_TRUE(e.scene().find("rankingtext"));
            // The panel is removed so that the next case's find cannot return this one in place of
            // the panel it has just opened.
            e.scene().destroy(panel);
            e.frame();
        }
    }
}

}  // namespace
