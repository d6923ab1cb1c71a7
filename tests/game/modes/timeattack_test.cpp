// A time-attack track in a bare scene: the finish line "maali" with its component, the lap text
// "timetext", the HUD's "mydailyscore" under "Canvas" (and the crash summary's one after it),
// the ghost with its body, the player's moped with its body, and the backend component, whose chains the embedded backend logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/modes/timeattack/Checkpoint_Remove.h"
#include "game/modes/timeattack/leveltimea.h"
#include "game/modes/timeattack/timeattack.h"
#include "game/online/backend/playfaboma.h"
#include "game/riding/BikeControl.h"
#include "services/backend/client/EmbeddedBackend.h"
#include "services/hub/Services.h"
#include "tests/game/asset_engine.h"

namespace {

class TimeAttack : public game_test::RideTest {
  protected:
    engine::GameObject* ghost = nullptr;
    engine::Text* lapLabel = nullptr;
    engine::Text* hudScore = nullptr;
    engine::Text* summaryScore = nullptr;

    engine::Text* text(const char* name, engine::GameObject* parent = nullptr) {
        return s.create(name, parent)->addComponent<engine::Text>();
    }

    // The track and the moped; with map the stored "maa". Runs the start steps.
    game::timeattack& build(int map = 1) {
        e.prefs().setInt("maa", map);
        e.prefs().setString("myname", "Lapper");
        lapLabel = text("timetext");
        engine::GameObject* canvas = s.create("Canvas");
        hudScore = text("mydailyscore", canvas);
        summaryScore = text("mydailyscore", s.create("playcontinueparent", canvas));
        ghost = s.create("ghost");
        ghost->setPosition({50, 0, 50});
        s.create("body", ghost);
        standingMoped();
        s.create("body", mopo);
        game::timeattack& started = startLine();
        // The backend comes after the line has read its record (its own start raises a
        // record below a second to 9999).
        s.create("playfab")->addComponent<game::playfaboma>();
        return started;
    }
    // A (new) finish line, started.
    game::timeattack& startLine() {
        auto* line = s.create("maali")->addComponent<game::timeattack>();
        e.runFrames(1);
        return *line;
    }
    // The chains the laps started, by what they post or show once they have run.
    std::vector<std::string> backendCalls() {
        e.runFrames(8);
        std::vector<std::string> out;
        for (const auto& c : services::Services::of(e).embeddedBackend()->calls())
            if (c.name == "updateStatistics" || c.name == "getLeaderboard")
                out.push_back(c.name + " " + c.detail);
        return out;
    }
    void forgetCalls() {
        e.runFrames(8);
        services::Services::of(e).embeddedBackend()->clearCalls();
    }
    game::timeattack& line() { return *s.find("maali")->getComponent<game::timeattack>(); }

    // Crosses the line and waits out the 2 s pause: the lap clock runs.
    void crossAndGo() {
        line().startrace();
        e.runSeconds(2.05);
        ASSERT_EQ(line().running, 1);
    }
    // Rides a lap of about `seconds` (clock time) past `checkpoints` checkpoints, then crosses.
    void lap(double seconds, int checkpoints = 1) {
        for (int i = 0; i < checkpoints; ++i) line().checkpointnow();
        e.runSeconds(seconds);
        line().startrace();
    }
    std::string sample(int map, const char* what, int i) {
        return std::to_string(map) + what + std::to_string(i);
    }
};


TEST_F(TimeAttack, CrossingsWithoutACheckpointShowAndPostNothing) {
    build();
    line().startrace();  // the first crossing only starts the first lap
    EXPECT_EQ(line().running, 0);
    e.runSeconds(1.9);
    EXPECT_EQ(line().running, 0);
    e.runSeconds(0.2);
    EXPECT_EQ(line().running, 1);
    e.runSeconds(3);
    line().startrace();
    EXPECT_EQ(hudScore->text, "");
    EXPECT_TRUE(backendCalls().empty());
    EXPECT_FLOAT_EQ(line().time, 0);
    EXPECT_EQ(line().running, 0);
    e.runSeconds(2.05);
    EXPECT_EQ(line().running, 1);
}

TEST_F(TimeAttack, ALapSetsTheRecordOnceAndAnEqualLapIsNone) {
    build(3);
    EXPECT_FLOAT_EQ(line().record, 999);  // no stored record reads 0: below 4 s, so 999
    crossAndGo();
    lap(10);
    const float first = e.prefs().getFloat("timeattack");
    EXPECT_NEAR(first, 10, 0.1);
    EXPECT_EQ(hudScore->text.rfind("My time\n", 0), 0u);
    EXPECT_EQ(summaryScore->text, "");  // the crash summary's text is left alone
    // A new best is posted, then its board shown.
    const auto posted = backendCalls();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], "updateStatistics vant7dailyscore2");
    EXPECT_EQ(posted[1].rfind("getLeaderboard vant7dailyscore2", 0), 0u);
    forgetCalls();

    e.runSeconds(2.05);
    line().checkpointnow();
    line().time = first;  // exactly the record
    line().startrace();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("timeattack"), first);
    const auto shown = backendCalls();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("getLeaderboard vant7dailyscore2", 0), 0u);
}

TEST_F(TimeAttack, LapAndResultTexts) {
    EXPECT_EQ(game::timeattack::resultText(75.3f), "My time\n1:15.3");
    EXPECT_EQ(game::timeattack::resultText(9.96f), "My time\n0:10");
    const struct {
        float t;
        const char* text;
    } laps[] = {{60, "Lap: 1:"}, {75, "Lap: 1:15"}, {65, "Lap: 1:5"}, {42.4f, "Lap: 42"},
                {0.3f, "Lap: "}, {125, "Lap: 2:5"}};
    for (const auto& l : laps) EXPECT_EQ(game::timeattack::lapText(l.t), l.text) << l.t;

    // The running clock writes it once a second.
    build();
    crossAndGo();
    line().time = 75;
    e.runSeconds(1.01);
    EXPECT_EQ(lapLabel->text.rfind("Lap: 1:1", 0), 0u) << lapLabel->text;
}

TEST_F(TimeAttack, AWheelieAboveTenDegreesRunsTheClockAtHalfRateInGreen) {
    build();
    crossAndGo();
    const float before = line().time;
    bike->Wheelie = 10.5f;
    e.runSeconds(2);
    EXPECT_NEAR(line().time - before, 1.0, 0.03);
    EXPECT_EQ(lapLabel->color, engine::Color(0, 1, 0, 1));
    bike->Wheelie = 10;  // not above 10
    const float mid = line().time;
    e.runSeconds(1);
    EXPECT_NEAR(line().time - mid, 1.0, 0.03);
    EXPECT_EQ(lapLabel->color, engine::Color(1, 1, 1, 1));
}

TEST_F(TimeAttack, ARecordLapBecomesTheGhostAndTheNextStartLoadsIt) {
    build(5);
    crossAndGo();
    // The sampler starts 3 s into the scene and samples every 0.3 s.
    mopo->setPosition({1, 2, 3});
    mopo->child(0)->setRotation(engine::Quat::euler({0, 90, 0}));
    lap(6);
    const auto& ta = line();
    ASSERT_GE(ta.ennatyspaikat.size(), 10u);
    ASSERT_EQ(ta.ennatyspaikat.size(), ta.ennatysasennot.size());
    const int n = static_cast<int>(ta.ennatyspaikat.size());
    const engine::Quat q = engine::Quat::euler({0, 90, 0});
    EXPECT_FLOAT_EQ(e.prefs().getFloat(sample(5, "positionx", 0)), 1);
    EXPECT_FLOAT_EQ(e.prefs().getFloat(sample(5, "positiony", 0)), 2);
    EXPECT_FLOAT_EQ(e.prefs().getFloat(sample(5, "positionz", n - 1)), 3);
    EXPECT_NEAR(e.prefs().getFloat(sample(5, "rotationw", 0)), q.w, 1e-5);
    EXPECT_NEAR(e.prefs().getFloat(sample(5, "rotationy", 0)), q.y, 1e-5);
    EXPECT_FALSE(e.prefs().hasKey(sample(5, "positionx", n)));
    EXPECT_TRUE(ta.paikat.empty());
    EXPECT_EQ(ta.laskurii, 0);

    // The next lap's ghost starts at sample 0 and follows the new lap.
    e.runSeconds(2.05);
    e.runFrames(1);
    EXPECT_EQ(ghost->position(), engine::Vec3(1, 2, 3));

    // A later start of the track reads the stored lap from index 0 on.
    s.destroy(s.find("maali").get());
    e.runFrames(1);
    auto& again = startLine();
    ASSERT_EQ(static_cast<int>(again.ennatyspaikat.size()), n);
    EXPECT_EQ(again.ennatyspaikat[0], engine::Vec3(1, 2, 3));
    EXPECT_NEAR(again.ennatysasennot[0].y, q.y, 1e-5);
}

TEST_F(TimeAttack, MapsShareOneRecordButKeepTheirOwnGhostsAndMapTwelveHasItsOwn) {
    build(3);
    crossAndGo();
    lap(8);
    const int mapThree = static_cast<int>(line().ennatyspaikat.size());
    ASSERT_GT(mapThree, 0);
    EXPECT_TRUE(e.prefs().hasKey(sample(3, "positionx", 0)));
    EXPECT_FALSE(e.prefs().hasKey(sample(4, "positionx", 0)));

    // Map 4 starts with the shared record and no ghost of its own.
    e.prefs().setInt("maa", 4);
    s.destroy(s.find("maali").get());
    e.runFrames(1);
    auto& four = startLine();
    EXPECT_FLOAT_EQ(four.record, e.prefs().getFloat("timeattack"));
    EXPECT_TRUE(four.ennatyspaikat.empty());

    // Map 12 keeps its own record.
    e.prefs().setInt("maa", 12);
    s.destroy(s.find("maali").get());
    e.runFrames(1);
    auto& twelve = startLine();
    EXPECT_FLOAT_EQ(twelve.record, 999);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("timeattack2"), 999);
    crossAndGo();
    lap(9);
    EXPECT_NEAR(e.prefs().getFloat("timeattack2"), 9, 0.1);
    EXPECT_NEAR(e.prefs().getFloat("timeattack"), 8, 0.1);
    EXPECT_TRUE(e.prefs().hasKey(sample(12, "positionx", 0)));
    EXPECT_EQ(static_cast<int>(line().ennatyspaikat.size()) > 0, true);
}

TEST_F(TimeAttack, WithNoStoredGhostTheGhostStaysPut) {
    build();
    crossAndGo();
    e.runSeconds(4);
    EXPECT_EQ(ghost->position(), engine::Vec3(50, 0, 50));
}

TEST_F(TimeAttack, AShorterGhostLapRemovesTheLongerOnesLeftoverSamples) {
    build(2);
    // A longer lap stored before: 40 samples.
    for (int i = 0; i < 40; ++i)
        for (const char* f : {"positionx", "positiony", "positionz", "rotationw", "rotationx",
                              "rotationy", "rotationz"})
            e.prefs().setFloat(sample(2, f, i), 7);
    crossAndGo();
    lap(5);
    const int n = static_cast<int>(line().ennatyspaikat.size());
    ASSERT_GT(n, 0);
    ASSERT_LT(n, 40);
    EXPECT_FALSE(e.prefs().hasKey(sample(2, "positionx", n)));
    EXPECT_FALSE(e.prefs().hasKey(sample(2, "rotationz", 39)));
    s.destroy(s.find("maali").get());
    e.runFrames(1);
    EXPECT_EQ(static_cast<int>(startLine().ennatyspaikat.size()), n);
}

TEST_F(TimeAttack, ALapUnderFourSecondsIsNoBest) {
    build();
    crossAndGo();
    lap(10);
    const float best = e.prefs().getFloat("timeattack");
    const auto ghost0 = line().ennatyspaikat;
    forgetCalls();
    // Crossed again in the pause after the line: the clock is still 0.
    line().checkpointnow();
    line().startrace();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("timeattack"), best);
    EXPECT_EQ(hudScore->text, "My time\n0:");
    const auto shown = backendCalls();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("getLeaderboard vant7dailyscore2", 0), 0u);
    EXPECT_EQ(line().ennatyspaikat, ghost0);
    // And a 3 s lap after the pause.
    e.runSeconds(2.05);
    lap(3);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("timeattack"), best);
    EXPECT_EQ(line().ennatyspaikat, ghost0);
}

TEST_F(TimeAttack, TheSamplerAsksForAMissingMopedOnceAtATime) {
    build();
    crossAndGo();
    e.runSeconds(1.5);
    const int taken = line().laskurii;
    EXPECT_GT(taken, 0);
    s.destroy(mopo);
    e.runSeconds(1.0);  // three failed samples, one look-up pending
    EXPECT_EQ(line().laskurii, taken);
    EXPECT_EQ(line().runningSequences(), 1);
    // A new moped appears; the pending look-up finds it 3 s after the first miss.
    auto* again = s.create("mopo");
    again->addComponent<game::BikeControl>()->setEnabled(false);
    s.create("body", again);
    e.runSeconds(2.2);
    EXPECT_GT(line().laskurii, taken);
    EXPECT_EQ(line().runningSequences(), 0);
}

TEST_F(TimeAttack, ScenePinnedStepsKeepTheirMeaning) {
    build(6);
    crossAndGo();
    line().checkpointnow();
    e.runSeconds(3);
    line().startrace2();
    EXPECT_EQ(line().running, 0);
    EXPECT_EQ(line().laskurii, 0);
    EXPECT_GT(line().time, 0);  // the clock is left as it is
    const int n = static_cast<int>(line().ennatyspaikat.size());
    ASSERT_GT(n, 0);
    EXPECT_FLOAT_EQ(e.prefs().getFloat(sample(6, "positionz", 0)), line().ennatyspaikat[0].z + 2);
    line().nollaa();
    EXPECT_EQ(line().pyorii, 0);
    EXPECT_EQ(line().checkpoint, 0);
}

// --- the arch ---

struct Arch : TimeAttack {
    game::Checkpoint_Remove* arch = nullptr;
    std::vector<engine::ParticleSystem*> systems;
    engine::GameObject* vfx = nullptr;
    engine::GameObject* portal = nullptr;
    void makeArch() {
        engine::GameObject* o = s.create("checkpointnakyy");
        arch = o->addComponent<game::Checkpoint_Remove>();
        for (int i = 0; i < 7; ++i)
            systems.push_back(s.create("fx", o)->addComponent<engine::ParticleSystem>());
        arch->arch = systems[0];
        arch->archGlow = systems[1];
        arch->archSparksA = systems[2];
        arch->archSparksB = systems[3];
        arch->shrinkingArches = systems[4];
        arch->shrinkingSparks = systems[5];
        arch->archLight = systems[6];
        vfx = s.create("VFXStop", o);
        portal = s.create("portalEndVFX", o);
        arch->VFXStop = vfx;
        arch->portalEndVFX = portal;
        e.runFrames(1);
        for (auto* p : systems) p->play();
    }
    int playing() {
        int n = 0;
        for (auto* p : systems) n += p->isPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(Arch, GoesOutForTwoSecondsEachPassageRunningItsOwnRestart) {
    makeArch();
    EXPECT_FALSE(portal->activeSelf());
    arch->RemoveCheckpoint();
    EXPECT_EQ(playing(), 0);
    EXPECT_FALSE(vfx->activeSelf());
    e.runSeconds(1);
    arch->RemoveCheckpoint();
    e.runSeconds(1.05);  // the first restart
    EXPECT_EQ(playing(), 7);
    EXPECT_TRUE(vfx->activeSelf());
    vfx->setActive(false);
    e.runSeconds(1);  // the second
    EXPECT_TRUE(vfx->activeSelf());
    EXPECT_FALSE(portal->activeSelf());
}

// --- the survival timer ---

TEST_F(TimeAttack, SurvivalIsOnlyEverRaised) {
    e.prefs().setFloat("survival", 3);
    auto* kello = text("survivaltimer");
    auto* timer = s.create("survival")->addComponent<game::leveltimea>();
    timer->kelloa = kello->gameObject();
    e.runFrames(1);
    e.runSeconds(2);
    EXPECT_NEAR(timer->timer, 2, 0.05);
    EXPECT_EQ(kello->text, "2");
    timer->sammu();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("survival"), 3);  // 2 s is no best
    const float stopped = timer->timer;
    e.runSeconds(1);
    EXPECT_FLOAT_EQ(timer->timer, stopped);

    auto* longer = s.create("survival2")->addComponent<game::leveltimea>();
    longer->kelloa = kello->gameObject();
    e.runFrames(1);
    e.runSeconds(4);
    longer->sammu();
    EXPECT_NEAR(e.prefs().getFloat("survival"), 4, 0.05);
}

}  // namespace

namespace {

// The generated tracks of the time-attack maps, in the main ride.
class TimeAttackTrack : public game_test::RideTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(TimeAttackTrack, CarriesTheLineCheckpointsArchesAndAGhostThatIsOnlyALook) {
    const std::string name = GetParam();
    const int map = std::stoi(name.substr(name.find_first_of("0123456789")));
    e.prefs().setInt("maa", map);
    e.loadSceneNow(1);
    engine::GameObject* track = e.scene().instantiate(name);
    ASSERT_NE(track, nullptr);
    e.runFrames(2);
    auto& s = e.scene();
    ASSERT_TRUE(s.find("maali"));
    auto* line = s.find("maali")->getComponent<game::timeattack>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->timetext);  // the ride's lap text
    EXPECT_TRUE(line->ghostii);
    EXPECT_EQ(s.findAll("checkpoint").size(), 2u);
    ASSERT_FALSE(s.findAll("checkpointnakyy").empty());
    EXPECT_NE(s.find("checkpointnakyy")->getComponent<game::Checkpoint_Remove>(), nullptr);
    // The HUD's result text, not the crash summary's.
    ASSERT_TRUE(s.find("Canvas/mydailyscore"));
    EXPECT_EQ(s.find("Canvas/mydailyscore")->parent()->name(), "Canvas");

    engine::GameObject& ghost = *s.find("ghost");
    EXPECT_EQ(ghost.getComponentInChildren<game::BikeControl>(true), nullptr);
    EXPECT_EQ(ghost.getComponentInChildren<engine::Rigidbody>(true), nullptr);
    EXPECT_EQ(ghost.getComponentInChildren<engine::Collider>(true), nullptr);
    EXPECT_EQ(ghost.child(0)->name(), "MainBody");
}

INSTANTIATE_TEST_SUITE_P(Maps, TimeAttackTrack,
                         ::testing::Values("rata12", "ratahd12", "rata3", "ratahd3"));

}  // namespace
