// The wheelie and drift checkpoint challenges: levels, limits and models, the arming window,
// the frame clock and its cone-area half rate, failing and finishing, the one checkpoint both
// challenges share.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/modes/challenge/haaste0.h"
#include "game/modes/challenge/haaste1.h"
#include "game/modes/challenge/haastecheckpoint.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace {

// Puts both challenges, their anchors, the shared caption and a standing moped into one scene,
// then starts a challenge and steers it through the moped's fields while frames run. A start
// spawns a checkpoint under the challenge's anchor; ready becomes 1 once the stunt is armed and
// the clock runs, and is 0 before that and after the attempt ends. Both challenges give their
// checkpoint the same name, so checkpoint() finds whichever one exists.
class Challenge : public game_test::RideTest {
  protected:
    engine::Text* caption = nullptr;
    engine::TextMesh* wheelieLabel = nullptr;
    game::haaste0* wheelie = nullptr;
    game::haaste1* drift = nullptr;

    // The levels are stored before the components exist, because the labels are filled from them
    // in the first frame. The two labels differ in kind: the wheelie's is a TextMesh, the drift's
    // a Text.
    void build(int wheelieLevel = 0, int driftLevel = 0) {
        e.prefs().setInt("haaste0level", wheelieLevel);
        e.prefs().setInt("haaste1level", driftLevel);
        standingMoped();
        caption = s.create("timetext")->addComponent<engine::Text>();
        s.create("haastemaalinpaikka")->setPosition({0, 0, 80});
        s.create("haastemaalinpaikka2")->setPosition({5, 0, 20});
        engine::GameObject* w = s.create("haaste0");
        wheelie = w->addComponent<game::haaste0>();
        wheelieLabel = s.create("leveltext", w)->addComponent<engine::TextMesh>();
        wheelie->leveltext = wheelieLabel->gameObject();
        engine::GameObject* d = s.create("haaste1");
        drift = d->addComponent<game::haaste1>();
        drift->leveltext = s.create("leveltext", d);
        drift->leveltext->addComponent<engine::Text>();
        e.runFrames(1);
    }
    engine::GameObject* checkpoint() { return s.find("checkpointwheelie").get(); }
    int cones(engine::GameObject* cp) {
        int n = 0;
        // rfind with position 0 tests for a prefix, so any direct child whose name begins with
        // "cone" is counted.
        for (auto* c : cp->children()) n += c->name().rfind("cone", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST(ChallengeLevels, LimitsAndModelsByLevel) {
    // The model is the level modulo 50, so 149 gives 49 and 150 starts again at 0. The limit
    // changes between blocks of 50, which is why the rows sit at block edges: 349 still has 16,
    // while 350 drops to 12.
    const struct {
        int level, model;
        float limit;
    } rows[] = {{0, 0, 40},   {49, 49, 40},  {50, 0, 35},  {149, 49, 30}, {150, 0, 25},
                {200, 0, 20}, {250, 0, 18},  {349, 49, 16}, {350, 0, 12},  {399, 49, 12},
                // A stored level out of range plays the nearest end.
                {-3, 0, 40},  {1000, 49, 12}};
    for (const auto& r : rows) {
        EXPECT_EQ(game::haastecore::modelOf(r.level), r.model) << r.level;
        EXPECT_EQ(game::haastecore::limitOf(r.level), r.limit) << r.level;
    }
}

TEST_F(Challenge, AStartSpawnsTheLevelsCheckpointAtItsAnchor) {
    build(349);
    // Levels are stored from 0 but shown from 1, so 349 reads "Level 350".
    EXPECT_EQ(wheelieLabel->text, "Level 350");
    wheelie->alotahaaste();
    engine::GameObject* cp = checkpoint();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->parent()->name(), "haastemaalinpaikka");
    EXPECT_EQ(cp->localScale(), engine::Vec3(2, 2, 2));
    EXPECT_NEAR(cp->localEulerAngles().y, 180, 1e-3);
    EXPECT_EQ(cp->tag(), "wheeliehaastemaali");
    // Integer division: 49 / 5 is 9, so model 49 has 10 cones, and model 0 has a single one.
    EXPECT_EQ(cones(cp), 1 + 49 / 5);  // model 49
    EXPECT_FLOAT_EQ(wheelie->endtimer, 16);
    EXPECT_EQ(caption->text, "Start Wheelie");
    EXPECT_EQ(cp->getComponent<game::haastecheckpoint>()->onkowheeliehaaste, 1);
}

TEST_F(Challenge, LevelZeroAndLevelThreeHundredFiftyStartOnModelZero) {
    for (int level : {0, 350}) {
        SCOPED_TRACE(level);
        // On the second pass the component is already running, so alotahaaste() itself must read
        // the new level for the limit to become 12.
        e.prefs().setInt("haaste0level", level);
        if (!wheelie) build(level);
        wheelie->alotahaaste();
        ASSERT_NE(checkpoint(), nullptr);
        EXPECT_EQ(cones(checkpoint()), 1);
        EXPECT_FLOAT_EQ(wheelie->endtimer, level == 0 ? 40 : 12);
        // Ends the attempt so that its checkpoint does not block the next start; the frame after
        // it lets the object go.
        wheelie->kammasi();
        e.runFrames(1);
    }
}

TEST_F(Challenge, NeverStartingTheStuntFailsOnTheFirstClockFrameFourSecondsIn) {
    build();
    wheelie->alotahaaste();
    // The moped does no wheelie here. At 3.9 s the start is still waiting, and the next 0.15 s
    // carry it past 4 s. ready is 0 on both sides of that point, so the checkpoint and the caption
    // are what show the failure.
    e.runSeconds(3.9);
    EXPECT_EQ(wheelie->ready, 0);
    ASSERT_NE(checkpoint(), nullptr);
    e.runSeconds(0.15);
    EXPECT_EQ(wheelie->ready, 0);
    EXPECT_EQ(checkpoint(), nullptr);
    EXPECT_EQ(caption->text, "");
    EXPECT_EQ(e.prefs().getInt("haaste0level"), 0);
}

TEST_F(Challenge, AHeldWheelieRunsTheClockAndAConeAreaHalvesIt) {
    build();
    bike->Wheelie = 5;
    wheelie->alotahaaste();
    e.runSeconds(2.05);
    ASSERT_EQ(wheelie->ready, 1);
    // Taken after arming, so the frames already spent on the clock do not enter the difference.
    const float t0 = wheelie->endtimer;
    e.runFrames(60);
    // The clock loses 0.02 a frame, so 60 frames take 1.2; in the cone area it loses 0.01 a frame,
    // which makes 0.6.
    EXPECT_NEAR(t0 - wheelie->endtimer, 1.2, 1e-3);
    EXPECT_EQ(caption->text.rfind("Time left: ", 0), 0u);
    bike->haastebonus = 1;
    const float t1 = wheelie->endtimer;
    e.runFrames(60);
    EXPECT_NEAR(t1 - wheelie->endtimer, 0.6, 1e-3);
    // Coming down from the wheelie fails the level.
    bike->Wheelie = 0.5f;
    e.runFrames(1);
    EXPECT_EQ(wheelie->ready, 0);
    EXPECT_EQ(checkpoint(), nullptr);
}

TEST_F(Challenge, TheClockRunningOutFails) {
    build(399);  // limit 12: 600 frames
    bike->Wheelie = 5;
    wheelie->alotahaaste();
    e.runSeconds(2.05);
    // 590 frames take 11.8 of the 12, and the few frames run since arming still fit into the rest.
    // The next 20 go past the limit.
    e.runFrames(590);
    EXPECT_EQ(wheelie->ready, 1);
    e.runFrames(20);
    EXPECT_EQ(wheelie->ready, 0);
    EXPECT_EQ(checkpoint(), nullptr);
    // A failed attempt keeps the stored level.
    EXPECT_EQ(e.prefs().getInt("haaste0level"), 399);
}

TEST_F(Challenge, ADriftStartWhileAWheelieCheckpointExistsSpawnsNone) {
    build();
    wheelie->alotahaaste();
    const float driftLimit = drift->endtimer;
    // 7 is not a limit of any level in the table above, so a start that reset the timer would be
    // seen.
    drift->endtimer = 7;
    drift->alotahaaste();
    EXPECT_EQ(s.findAll("checkpointwheelie").size(), 1u);
    EXPECT_EQ(checkpoint()->getComponent<game::haastecheckpoint>()->onkowheeliehaaste, 1);
    EXPECT_FLOAT_EQ(drift->endtimer, 7);  // left as it was
    // The caption changes even though no checkpoint was spawned.
    EXPECT_EQ(caption->text, "Start Drifting");
    (void)driftLimit;
}

TEST_F(Challenge, ACheckpointReachedTwiceAdvancesOnceAndLevel399GoesBackTo0) {
    build(399, 5);
    bike->Wheelie = 5;
    wheelie->alotahaaste();
    auto* cp = checkpoint()->getComponent<game::haastecheckpoint>();
    cp->koskee();
    // A destroyed checkpoint can still be reached until the frame ends, so a second touch must do
    // nothing. Level 399 wraps to 0, and counting twice would store 1.
    cp->koskee();
    EXPECT_EQ(e.prefs().getInt("haaste0level"), 0);
    EXPECT_EQ(wheelieLabel->text, "Level 1");
    EXPECT_TRUE(cp->gameObject()->destroyed());
    EXPECT_EQ(wheelie->ready, 0);

    // The drift's own checkpoint finishes the drift level.
    e.runFrames(1);
    // Set before the start so that the moped is already drifting when the challenge arms about two
    // seconds later.
    bike->suttaa = 1;
    drift->alotahaaste();
    auto* dcp = checkpoint()->getComponent<game::haastecheckpoint>();
    EXPECT_EQ(dcp->onkowheeliehaaste, 0);
    EXPECT_EQ(checkpoint()->parent()->name(), "haastemaalinpaikka2");
    e.runSeconds(2.05);
    EXPECT_EQ(drift->ready, 1);
    dcp->koskee();
    // Only the drift's level goes up, from 5 to 6; the wheelie's stays at the 0 it wrapped to.
    EXPECT_EQ(e.prefs().getInt("haaste1level"), 6);
    EXPECT_EQ(e.prefs().getInt("haaste0level"), 0);
    EXPECT_EQ(drift->ready, 0);
}

}  // namespace
