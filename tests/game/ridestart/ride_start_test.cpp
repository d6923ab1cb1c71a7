// The main ride scene stepped headless: boot, first-run keys, the spawn and its re-check.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "game/ridestart/bikespawn.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace {

class RideStart : public game_test::RideTest {
  protected:
    // The frame after the load lets the scene's objects start, so the tests can look for what the
    // spawner makes and writes. Call it before spawner(), which finds its object in the loaded
    // scene.
    void boot() {
        e.loadSceneNow(1);
        e.frame();
    }
    int count(const char* name) { return static_cast<int>(e.scene().findAll(name).size()); }
    // Leaves out objects already marked destroyed, so a moped on its way out is not counted as a
    // second one. count() takes whatever findAll returns.
    int live(const char* name) {
        int n = 0;
        for (auto* o : e.scene().findAll(name)) n += !o->destroyed();
        return n;
    }
    // Dereferences both lookups without a check, so it needs a scene that holds a bikespawn object
    // with its component.
    game::bikespawn& spawner() {
        return *e.scene().find("bikespawn")->getComponent<game::bikespawn>();
    }
};

TEST_F(RideStart, FirstRunWritesItsKeysOnceAndShowsTheOverlay) {
    boot();
    EXPECT_EQ(e.scene().buildIndex(), 1);
    auto loading = e.scene().find("loading");
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->parent()->name(), "Canvas");
    EXPECT_EQ(e.prefs().getInt("controlinfo55a"), 1);
    EXPECT_EQ(e.prefs().getInt("dailytasklimit"), 5000);
    EXPECT_EQ(e.prefs().getInt("dailytaskdone"), 0);
    EXPECT_EQ(e.prefs().getInt("controlinfo"), 1);
    EXPECT_TRUE(e.scene().find("controlinfo"));
    EXPECT_TRUE(e.scene().find("tutohelper"));
    ASSERT_TRUE(e.scene().find("dailytask"));

    // A restart in the same ride: no second tutorial, the daily task comes back if removed.
    e.prefs().setInt("dailytasklimit", 1234);
    // The frame after the destroy lets the removal finish, so the second start() finds no daily
    // task and has to make one.
    e.scene().destroy(e.scene().find("dailytask").get());
    e.frame();
    spawner().start();
    e.frame();
    // 1234 instead of the first run's 5000 shows that the second start() did not write its
    // defaults over a stored key.
    EXPECT_EQ(e.prefs().getInt("dailytasklimit"), 1234);
    EXPECT_EQ(count("tutohelper"), 1);
    EXPECT_EQ(count("controlinfo"), 1);
    EXPECT_TRUE(e.scene().find("dailytask"));
}

// The two waits bracket the delayed spawn: no moped 0.8 s after boot, one at 0.95 s. A change to
// the spawn delay has to move both numbers.
TEST_F(RideStart, MopedStandsHeldAtTheSpawnPointAndIsTheCameraTarget) {
    e.prefs().setInt("mopo", 7);
    boot();
    e.runSeconds(0.8);
    EXPECT_FALSE(e.scene().find("mopo"));
    e.runSeconds(0.15);
    auto moped = e.scene().find("mopo");
    ASSERT_TRUE(moped);
    EXPECT_NE(moped->getComponent<game::BikeControl>(), nullptr);
    EXPECT_EQ(moped->getComponent<engine::Rigidbody>()->constraints, 14);
    auto place = e.scene().find("spawnplace");
    EXPECT_NEAR(moped->position().z, place->position().z, 1e-3f);
    auto* cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    EXPECT_EQ(cam->target.get(), moped.get());
    // The number stored before boot() reaches the spawner, which reads the key for itself.
    EXPECT_EQ(spawner().moponumero, 7);
    // The camera binds the moped's view points 1.5 s later and starts riding.
    e.runSeconds(1.6);
    EXPECT_EQ(cam->ready, 1);
    // An ASSERT, because the next line reads index 3 and would run past the end of a shorter list.
    ASSERT_EQ(cam->cameraSwitchView.size(), 4u);
    EXPECT_TRUE(cam->cameraSwitchView[3]);
}

// One second is enough for the first spawn, and the further 3.5 s run past the later re-check,
// which must find that moped and leave it alone.
TEST_F(RideStart, ReCheckSpawnsAgainOnlyWithoutAMoped) {
    boot();
    e.runSeconds(1.0);
    ASSERT_EQ(live("mopo"), 1);
    e.runSeconds(3.5);
    EXPECT_EQ(live("mopo"), 1) << "a moped existed: the re-check makes none";
}

// The moped is removed after its spawn and before the re-check. Nothing stored a number before
// boot, so the first spawn used 0. The key is then changed to 5, and moponumero staying 0 shows
// that the re-check reuses the number already read.
TEST_F(RideStart, ReCheckReplacesARemovedMoped) {
    boot();
    e.runSeconds(1.0);
    e.prefs().setInt("mopo", 5);  // a later change does not change the re-check's moped
    e.scene().destroy(e.scene().find("mopo").get());
    e.runSeconds(3.5);
    auto moped = e.scene().find("mopo");
    ASSERT_TRUE(moped);
    EXPECT_EQ(live("mopo"), 1);
    EXPECT_EQ(spawner().moponumero, 0);
}

// Each start() sets off its own delayed spawn and re-check. With a second start() at 0.5 s two
// such chains overlap, and the six seconds let both run out before the mopeds are counted.
TEST_F(RideStart, QuickRestartsNeverLeaveTwoMopeds) {
    boot();
    e.runSeconds(0.5);
    spawner().start();  // before the first spawn
    e.runSeconds(6);
    EXPECT_EQ(live("mopo"), 1);
    // A restart that removes the moped just before the older re-check.
    e.scene().destroy(e.scene().find("mopo").get());
    // No frame passes between the destroy and this start(), so the spawner starts again while the
    // old moped is still being removed. One live moped must be left when all delayed calls are
    // done.
    spawner().start();
    e.runSeconds(0.5);
    e.runSeconds(6);
    EXPECT_EQ(live("mopo"), 1);
}

// 40 is outside the moped list, so the ride falls back to moped 0. The suspension keys must follow
// that fallback: they are read with the suffix 0, giving 0.25 in front and 0.35 behind, and not
// with 40.
TEST_F(RideStart, BrokenMopedNumberRidesMopedZeroWithItsKeys) {
    e.prefs().setInt("mopo", 40);
    e.prefs().setFloat("frontsus0", 0.25f);
    e.prefs().setFloat("backsus0", 0.35f);
    boot();
    e.runSeconds(1.0);
    auto moped = e.scene().find("mopo");
    ASSERT_TRUE(moped);
    auto* control = moped->getComponent<game::BikeControl>();
    EXPECT_EQ(control->mopo, 0);
    ASSERT_EQ(control->wheels.size(), 2u);
    EXPECT_FLOAT_EQ(control->wheels[0].collider->suspensionDistance, 0.25f);
    EXPECT_FLOAT_EQ(control->wheels[1].collider->suspensionDistance, 0.35f);
    EXPECT_EQ(e.prefs().getInt("mopo"), 40) << "the stored key is left alone";
    EXPECT_TRUE(engine::logtail::contains("not a moped of the list"));
}

// Each suspension key is judged alone: the front value of 1e30 is refused and the wheel keeps its
// 0.3, while the valid 0.35 for the back is still applied. Three seconds leave time for a bad
// spring to throw the moped before its speed is read.
TEST_F(RideStart, ADamagedSuspensionKeepsTheWheelsTravel) {
    e.prefs().setFloat("frontsus0", 1e30f);
    e.prefs().setFloat("backsus0", 0.35f);
    boot();
    e.runSeconds(3.0);
    auto moped = e.scene().find("mopo");
    ASSERT_TRUE(moped);
    auto* control = moped->getComponent<game::BikeControl>();
    ASSERT_EQ(control->wheels.size(), 2u);
    EXPECT_FLOAT_EQ(control->wheels[0].collider->suspensionDistance, 0.3f);
    EXPECT_FLOAT_EQ(control->wheels[1].collider->suspensionDistance, 0.35f);
    EXPECT_TRUE(std::isfinite(control->speed));
    EXPECT_LT(std::abs(control->speed), 50.0f) << "a standing moped, not a launched one";
    EXPECT_TRUE(engine::logtail::contains("suspension \"frontsus0\" out of range"));
}

struct TurnCase {
    int maa;
    float yaw;  // < 0: unchanged from the spawn
};

class Kaanna : public RideStart, public ::testing::WithParamInterface<TurnCase> {};

// The map key is written after the first spawn, and createplayermoped() is then called directly,
// so the turn under test belongs to this second moped. The turn comes some time after the spawn,
// hence the wait of 1.7 s.
TEST_P(Kaanna, TurnsTheMopedByMap) {
    boot();
    e.runSeconds(1.0);  // past the start step's own spawn
    e.prefs().setInt("maa", GetParam().maa);
    spawner().createplayermoped();
    auto moped = e.scene().find("mopo");
    ASSERT_TRUE(moped);
    e.runSeconds(1.7);
    // The spawn itself faces 90 degrees, so a case with -1 expects 90 as well. Maps 2 and 3 ask
    // for 90 outright and end at the same yaw as the maps without a turn.
    float expect = GetParam().yaw < 0 ? 90 : GetParam().yaw;
    // The moped stands free on its wheels on the map's track, so its yaw may settle a little
    // after the turn (under a degree on the generated tracks); a wrong turn is tens of degrees.
    EXPECT_NEAR(engine::mathf::deltaAngle(moped->localEulerAngles().y, expect), 0, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Maps, Kaanna,
                         ::testing::Values(TurnCase{2, 90}, TurnCase{3, 90}, TurnCase{7, 0},
                                           TurnCase{13, 0}, TurnCase{14, 0}, TurnCase{18, 0},
                                           TurnCase{15, 75}, TurnCase{16, -1}, TurnCase{1, -1}));

// Of the three values just 1 survives the reset; 0 and 2 are deleted along with the coins. Each
// round boots again because resetcareer() leaves the ride scene.
TEST_F(RideStart, ResetCareerKeepsManualGearsOnlyWhenSet) {
    for (int manual : {1, 0, 2}) {
        boot();
        e.prefs().setInt("ismanual", manual);
        e.prefs().setInt("coins", 500);
        // Cleared first so that the outcome depends on the stored key and not on a value the
        // spawner already held.
        spawner().olimanual = 0;
        spawner().resetcareer();
        EXPECT_EQ(e.prefs().hasKey("ismanual"), manual == 1) << manual;
        EXPECT_FALSE(e.prefs().hasKey("coins"));
        // The keys are gone as soon as resetcareer() returns, but the scene change is checked
        // after one more frame.
        e.frame();
        EXPECT_EQ(e.scene().buildIndex(), 0) << "the garage is loaded";
    }
}

}  // namespace
