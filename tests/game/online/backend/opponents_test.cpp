// Opponents: each board row decoded into a name, a moped and a score, the keys written, and the
// competition start 3 s after the last row.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/game/online/backend/backend_fixture.h"

namespace {

using backend_test::Backend;

// Logs in once, removes the popups this leaves and fills the opponent lists with marker values.
// The tests then either hand a made board straight to the decoder through decode(), or start a
// whole chain by its entry name.
class Opponents : public Backend {
  protected:
    Opponents() {
        // The lists hold 49 slots, as many as the chains ask rows for. "old", -1 and 777 are
        // values to recognise: a slot that still shows one was not written.
        pf->enemyname.assign(49, "old");
        pf->enemymopo.assign(49, -1);
        pf->enemyscore.assign(49, 777);
        pf->loginjasavetastuntti2c();
        settle();
        for (auto* o : s.findAllWithTag("loading")) s.destroy(o);
        settle(0.1);
    }
    void decode(std::vector<int32_t> values) {
        services::Board b;
        for (size_t i = 0; i < values.size(); ++i) {
            services::BoardEntry e;
            e.displayName = "Rival" + std::to_string(i);
            e.value = values[i];
            b.entries.push_back(e);
        }
        // Rows are written from this counter on, so it goes back to 0 to make the first value land
        // in slot 0.
        pf->howmanys = 0;
        pf->decodeOpponents(b, "lataanytradan");
    }
};

TEST_F(Opponents, ValuesDecodeIntoMopedAndScore) {
    // Draws are used in row order: 3000 goes to the value 105 and 6200 to the value 7.
    e.random().queue({3000, 6200});  // the two rows without a score draw theirs
    // The first character is dropped, the next two are the moped and the rest is the score:
    // 1074321 gives 07 and 4321, and -12345 loses its sign to give 12 and 345. Moped 30 becomes 0.
    // 105 has no digits left for a score and draws one, as does 7, which has no moped digits
    // either and gets 0. 1050 leaves a score of 0, which is not stored, so its slot keeps 777.
    decode({1074321, 1300500, 105, 1050, 7, -12345});
    const int mopeds[] = {7, 0, 5, 5, 0, 12};
    const int scores[] = {4321, 500, 3000, 777, 6200, 345};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pf->enemymopo[i], mopeds[i]);
        EXPECT_EQ(pf->enemyscore[i], scores[i]);
        EXPECT_EQ(e.prefs().getInt("enemymopo" + std::to_string(i)), mopeds[i]);
        EXPECT_EQ(e.prefs().getInt("enemyscore" + std::to_string(i)), scores[i]);
        EXPECT_EQ(e.prefs().getString("enemyname" + std::to_string(i)), "Rival" + std::to_string(i));
    }
    EXPECT_EQ(e.prefs().getInt("howmanyenemy"), 6);
    // The last value, -12345, without its first character.
    EXPECT_EQ(pf->enemystringii, "12345");
}

TEST_F(Opponents, EachChainReadsItsBoardUnderTheNamedPopup) {
    const std::pair<const char*, const char*> chains[] = {
        {"loginjalataavastukset", "vant5stunts"}, {"loginjalataavastukset2", "vant5stunts2"}};
    for (const auto& [entry, statistic] : chains) {
        SCOPED_TRACE(entry);
        backend().clearCalls();
        pf->obj().sendMessage(entry);
        // This popup bears the name "loading" but not the tag, so a search by tag does not see it.
        EXPECT_EQ(named(), 1);
        EXPECT_EQ(tagged(), 0);
        e.runFrames(6);
        EXPECT_EQ(calls(), (std::vector<std::string>{"loginWithCustomId", "updateDisplayName",
                                                     std::string("getLeaderboard ") + statistic +
                                                         " from 0, 49"}));
        // The chain would start the competition 3 s after its rows, so it is stopped here before
        // the next case. The popup has to be removed by name, since it carries no tag.
        pf->stopAllSequences();
        for (auto* o : s.objects())
            if (o->name() == "loading") s.destroy(o);
        e.runFrames(1);
    }
}

TEST_F(Opponents, RandomScoresCoverBothEnds) {
    for (int drawn : {2522, 6200}) {
        e.random().queue(drawn);
        // The value 7 is too short to hold a score, so the slot must take the drawn number
        // unchanged.
        decode({7});
        EXPECT_EQ(pf->enemyscore[0], drawn);
    }
}

// One board's chain from its entry to the competition scene.
void startsTheCompetition(Opponents& t, engine::Engine& e, const char* entry, int academy) {
    // Each starting value differs from what the competition start writes (liput -1, maa 4, time
    // scale 1), so the checks further down prove that it wrote them.
    e.prefs().setInt("liput", 0);
    e.prefs().setInt("maa", 1);
    e.time().timeScale = 0.5f;
    e.scene().find("playfab")->sendMessage(entry);
    e.runFrames(6);
    EXPECT_EQ(e.prefs().getInt("howmanyenemy"), 49);
    ASSERT_TRUE(e.scene().find("loading"));
    EXPECT_EQ(e.scene().find("loading")->child(0)->getComponent<engine::Text>()->text,
              "Starting competition");
    // 2.8 s and then 0.3 s bracket the start at 3 s: maa must still be 1 after the first wait and
    // 4 after the second.
    e.runSeconds(2.8);  // game seconds, at half speed
    EXPECT_EQ(e.prefs().getInt("maa"), 1);
    e.runSeconds(0.3);
    EXPECT_EQ(e.prefs().getInt("academy"), academy);
    EXPECT_EQ(e.prefs().getInt("liput"), -1);
    EXPECT_EQ(e.prefs().getInt("maa"), 4);
    EXPECT_FLOAT_EQ(e.time().timeScale, 1);
    // The scene change is not immediate; the frames let it happen before the build index is read.
    e.runFrames(2);
    EXPECT_EQ(e.scene().buildIndex(), 7);
    (void)t;
}

TEST_F(Opponents, TheFirstBoardStartsTheCompetitionAsTwo) {
    startsTheCompetition(*this, e, "loginjalataavastukset", 2);
}

TEST_F(Opponents, TheSecondBoardStartsItAsThree) {
    startsTheCompetition(*this, e, "loginjalataavastukset2", 3);
}

TEST_F(Opponents, AnEmptyBoardWritesNoKeyAndStillStarts) {
    // With no rows the count is not written either, not even as 0, yet the delayed start is still
    // set going.
    decode({});
    EXPECT_FALSE(e.prefs().hasKey("howmanyenemy"));
    e.runSeconds(3.1);
    EXPECT_EQ(e.prefs().getInt("maa"), 4);
}

TEST_F(Opponents, TwoAnswersInFlightStopAtTheEndOfTheLists) {
    std::vector<int32_t> rows(49, 1074321);
    pf->howmanys = 0;
    // Fills all 49 slots with moped 7 and leaves the counter at 49, the state in which a second
    // answer finds the lists full.
    decode(rows);
    engine::logtail::clear();
    services::Board second;
    for (int i = 0; i < 49; ++i) {
        services::BoardEntry en;
        // Would decode to moped 5 and score 1234, so a slot overwritten by the second board would
        // show.
        en.value = 1051234;
        second.entries.push_back(en);
    }
    // Called directly because decode() would set the counter back to 0 and give the second board
    // room.
    pf->decodeOpponents(second, "lataanytradan2");  // the counter is still at 49
    EXPECT_EQ(pf->enemyname.size(), 49u);
    EXPECT_EQ(pf->enemymopo[48], 7);
    EXPECT_EQ(pf->howmanys, 49);
    int lines = 0;
    for (const auto& l : engine::logtail::lines()) lines += l.find("have no room") != std::string::npos;
    // One message covers the whole refused board; 49 rows without room must not write 49 lines.
    EXPECT_EQ(lines, 1);
    e.runSeconds(3.1);
    EXPECT_EQ(e.prefs().getInt("maa"), 4);  // each decoding started its own start
}

// What stood in a scene as it was left: the loading overlays (the ride start's, with their
// spinner) over it.
struct LeftScene : engine::EngineSystem {
    explicit LeftScene(engine::Engine&) {}
    // Called while the old scene still holds its objects, so the count is what was on show at the
    // moment of leaving.
    void sceneUnloading(engine::Scene& s) override {
        int n = 0;
        // The spinner tells the loading overlay from other objects named "loading", and inactive
        // ones do not count.
        for (auto* o : s.objects())
            n += o->name() == "loading" && o->activeInHierarchy() && o->findChild("spinner") != nullptr;
        left.emplace_back(s.buildIndex(), n);
    }
    std::vector<std::pair<int, int>> left;  // build index, overlays shown
};

TEST(CompetitionStart, TheGarageShowsTheLoadingOverlayWhileTheCompetitionLoads) {
    engine::logtail::setQuiet(true);
    engine::Engine e{game_test::assetConfig()};
    // Must be added before the first scene loads, so that it is there for each scene left from
    // then on.
    auto& watch = e.system<LeftScene>();
    e.loadSceneNow(0);
    e.runSeconds(2);  // the garage's own overlays are gone
    auto shown = [&] {
        int n = 0;
        for (auto* o : e.scene().objects())
            n += o->name() == "loading" && o->activeInHierarchy() && o->findChild("spinner") != nullptr;
        return n;
    };
    // Starts from none on show, so the overlay recorded later belongs to the competition start and
    // not to the garage's own loading.
    ASSERT_EQ(shown(), 0);
    e.scene().find("playfab")->sendMessage("loginjalataavastukset");
    // Stops at the frame in which the competition scene is in place; the limit of 600 keeps a
    // chain that never gets there from hanging the test.
    for (int i = 0; i < 600 && e.scene().buildIndex() != 7; ++i) e.frame();
    ASSERT_EQ(e.scene().buildIndex(), 7);
    ASSERT_FALSE(watch.left.empty());
    // The last scene left must be the garage, build index 0, with exactly one overlay over it.
    // Earlier entries may come from loads before that.
    EXPECT_EQ(watch.left.back(), std::make_pair(0, 1));
    engine::logtail::setQuiet(false);
}

}  // namespace
