// The traffic scorer: the challenge clock and its text, the distance and the goal, the stars and
// the unlock, the bonuses, the heading pull and the moped looked up again after a respawn.
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "tests/game/modes/traffic/counter_fixture.h"

namespace {

using counter_test::CounterTest;
using Clock = CounterTest;

// With both bonuses held the clock loses 0.3 s a call, with the speed bonus 0.5, with none 1;
// the crash comes once, with the call that takes the clock below 1.
TEST_F(Clock, TheClockOutCrashComesOnceWithTheCallThatEndsTheClock) {
    struct Case {
        float wheelie, speed;
        int crashCall;
    };
    // The clock starts at 60. Losing 1 a call, call 60 leaves 0; losing 0.5, call 118 leaves
    // exactly 1 and call 119 leaves 0.5; losing 0.3, call 196 leaves 1.2 and call 197 leaves 0.9.
    for (const Case& c : {Case{0, 0, 60}, Case{0, 121, 119}, Case{0.5f, 121, 197}}) {
        SCOPED_TRACE(c.crashCall);
        reset();
        // The goal is far out of reach, so a won level cannot be what clears the moped's ready
        // flag.
        make(0, 1000000000);
        startCounting();
        bike->Wheelie = c.wheelie;
        bike->speed = c.speed;
        e.runSeconds(0.95);  // the first call comes 2 s after the start
        for (int call = 1; call <= c.crashCall; ++call) {
            ASSERT_EQ(bike->ready, 1) << "crashed before call " << call;
            ASSERT_EQ(dc->loppu, 0);
            e.runSeconds(1);
        }
        EXPECT_EQ(bike->ready, 0);
        EXPECT_EQ(dc->loppu, 1);
        // ready is set back by hand because a second crash would otherwise go unseen: the clock is
        // still below 1 during these three seconds.
        bike->ready = 1;
        e.runSeconds(3);
        EXPECT_EQ(bike->ready, 1) << "the clock-out crash comes once";
    }
}

TEST_F(Clock, TheClockTextRoundsAndStopsBelowMinusOne) {
    struct Case {
        float before;
        const char* shown;
    };
    make();
    e.runFrames(1);
    for (const Case& c : {Case{60.7f, "60"}, Case{1.4f, ""}, Case{1.5f, "1"}, Case{0.4f, "-1"}}) {
        dc->timer = c.before;
        // Both bonus flags are cleared so that the call takes the full 1 s.
        dc->wheelieison = dc->speedison = 0;
        dc->paivitaaika();
        EXPECT_EQ(clock->text, c.shown) << c.before;
    }
    clock->text = "kept";
    dc->timer = 0;  // -1 after the call: no longer above -1
    dc->paivitaaika();
    EXPECT_EQ(clock->text, "kept");
    dc->lisaatimee();
    EXPECT_FLOAT_EQ(dc->timer, 2);
}

using Goal = CounterTest;

// The stored level 4 raises the goal of 60 by 4 times 10 to 100. Ten rides of 10 m reach it
// exactly; the further 1.5 m counts as 1 and gives 101, which wins.
TEST_F(Goal, TheGoalNeedsOneMetrePastItAndStopsCountingAndTheMoped) {
    make(4, 60);
    startCounting();
    EXPECT_EQ(dc->goal, 100) << "ten metres a level";
    for (int i = 0; i < 10; ++i) ride(10);
    EXPECT_EQ(dc->passedDistance, 100);
    EXPECT_EQ(dc->ready, 1) << "exactly the goal is not yet the goal";
    EXPECT_FLOAT_EQ(slider->maxValue, 100);
    EXPECT_FLOAT_EQ(slider->value(), 90) << "the slider shows the distance before the frame";
    ride(1.5f);
    EXPECT_EQ(dc->ready, 0);
    EXPECT_EQ(bike->ready, 0);
    EXPECT_EQ(goalwindow->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(e.prefs().getInt("challenge"), 5);
    EXPECT_EQ(e.prefs().getInt("unlockedchallenge5"), 1);
    EXPECT_EQ(leveltext->text,
              "Traffic challenge\nLevel 5 Completed\nSpeed Bonus: 0\nWheelie Bonus: 0");
    ride(50);
    EXPECT_EQ(dc->passedDistance, 101) << "no counting after the goal";
}

TEST_F(Goal, TheLastLevelWonLeavesTheChallengeAtOneHundred) {
    make(99, 5);
    startCounting();
    // The goal is 5 plus 99 times 10, and the ride of 996 passes it by the one metre needed.
    EXPECT_EQ(dc->goal, 995);
    ride(996);
    EXPECT_EQ(e.prefs().getInt("challenge"), 100);
    EXPECT_EQ(e.prefs().getInt("unlockedchallenge100"), 1);
}

TEST_F(Goal, StarsByTheClockAreNeverLowered) {
    struct Case {
        float timer;
        int stored, stars, after;
    };
    // The limits are strict: more than 10 s left gives three stars, more than 5 s two, anything
    // less one. The stored ranking only rises, so a win at 5 s leaves a stored 2 as it is, while
    // the window lights just the one star earned.
    const Case cases[] = {
        {10.5f, 0, 3, 3}, {10, 0, 2, 2}, {10, 3, 2, 3}, {5.5f, 1, 2, 2},
        {5, 0, 1, 1},     {5, 1, 1, 1},  {5, 2, 1, 2},  {0.5f, 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " s, stored " << c.stored);
        reset();
        e.prefs().setInt("challengeranking0", c.stored);
        make(0, 5, 60);
        startCounting();
        // Set after counting has begun but before the first clock call at 2 s, so the win sees
        // exactly this value.
        dc->timer = c.timer;
        ride(6);
        ASSERT_EQ(dc->ready, 0);
        EXPECT_EQ(e.prefs().getInt("challengeranking0"), c.after);
        e.runSeconds(2);
        int lit = 0;
        for (auto* s : star) lit += s->sprite.name == "star";
        EXPECT_EQ(lit, c.stars);
    }
}

TEST_F(Goal, StarsLightAtOneThenOnePointThreeThenOnePointSixSecondsWithTheStomp) {
    make(0, 5);
    startCounting();
    ride(6);
    const double won = e.time().time;
    auto lit = [&] {
        int n = 0;
        for (auto* s : star) n += s->sprite.name == "star";
        return n;
    };
    const std::pair<double, int> marks[] = {{0.95, 0}, {1.05, 1}, {1.25, 1},
                                            {1.35, 2}, {1.55, 2}, {1.65, 3}};
    for (auto [at, n] : marks) {
        // The run is measured from the win to the mark, not from mark to mark, so frame rounding
        // does not add up.
        e.runSeconds(won + at - e.time().time);
        EXPECT_EQ(lit(), n) << at;
        EXPECT_EQ(stomps(), n) << at;
    }
}

TEST_F(Goal, TheBonusesCountFramesAndShowTheirSigns) {
    make(0, 1000);
    startCounting();
    struct Case {
        float wheelie, speed;
        bool wheelieOn, speedOn;
    };
    // A speed of exactly 120 earns no bonus, nor does a negative Wheelie. Each row is one frame,
    // so the four rows leave the wheelie count at 1 and the speed count at 2.
    for (const Case& c : {Case{0.5f, 120, true, false}, Case{0, 120.5f, false, true},
                          Case{0, 0, false, false}, Case{-3, 200, false, true}}) {
        bike->Wheelie = c.wheelie;
        bike->speed = c.speed;
        ride(0);
        EXPECT_EQ(dc->wheelieison, c.wheelieOn) << c.wheelie;
        EXPECT_EQ(wheelieSign->activeSelf(), c.wheelieOn);
        EXPECT_EQ(dc->speedison, c.speedOn) << c.speed;
        EXPECT_EQ(speedSign->activeSelf(), c.speedOn);
    }
    EXPECT_FLOAT_EQ(dc->wheeliebonus, 1);
    EXPECT_FLOAT_EQ(dc->speedbonus, 2);
    dc->goal = 0;
    // The speed is still 200 from the last row, so the winning frame adds one more and the text
    // says 3.
    ride(2);
    EXPECT_NE(leveltext->text.find("Speed Bonus: 3\nWheelie Bonus: 1"), std::string::npos)
        << leveltext->text;
}

using Pull = CounterTest;

TEST_F(Pull, TheHeadingIsPulledHalfADegreeAStepAboveSpeedForty) {
    make(0, 100000);
    startCounting();
    mopo->setRotation(engine::Quat::euler(10, 30, 5));
    bike->speed = 40;
    e.runSeconds(0.2);
    EXPECT_NEAR(engine::angleBetween(mopo->rotation(), engine::Quat::identity()),
                engine::angleBetween(engine::Quat::euler(10, 30, 5), engine::Quat::identity()), 1e-3)
        << "no pull at speed 40";
    const float before = engine::angleBetween(mopo->rotation(), engine::Quat::identity());
    bike->speed = 41;
    e.runSeconds(0.2);  // ten physics steps
    const float after = engine::angleBetween(mopo->rotation(), engine::Quat::identity());
    EXPECT_NEAR(before - after, 5, 0.05) << "the whole orientation, 0.5 degrees a step";
    // A thousand steps are far more than the remaining angle needs, so this also shows that the
    // pull settles on the heading without swinging past it.
    e.runSeconds(20);
    EXPECT_NEAR(engine::angleBetween(mopo->rotation(), engine::Quat::identity()), 0, 1e-3);
}

using Respawn = CounterTest;

TEST_F(Respawn, ARespawnedMopedIsCountedWithoutTheJump) {
    make(0, 100000);
    startCounting();
    ride(20);
    e.scene().destroy(mopo);
    e.frame();
    standingMoped();
    mopo->setPosition({500, 0, 500});
    // This frame lets the counter take up the new moped where it stands; only the 5 m ridden
    // afterwards join the 20 from before.
    e.frame();
    ride(5);
    EXPECT_EQ(dc->passedDistance, 25);
}

}  // namespace
