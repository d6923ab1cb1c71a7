// The moped's start-up: saved choices and records read, HUD bound, the colours applied, and the
// three timed steps (swingarm at 0.2 s, ready and released at 0.6 s, energy reserve at 1 s).
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/game/riding/ride_harness.h"

namespace {

using ride_test::RideHarness;

// Runs a moped's start-up against saved keys set by each test, then reads the results back from
// the moped, the scene and the store. Keys have to be written before spawnAndTime, because the
// start step reads them while the scene comes up. spawnAndTime returns just after the frame in
// which that step ran, so the timed checks count their frames or seconds from there. Each spawn
// reloads the scene, which is why the looping tests fetch bike() anew for every case.
class RideStartup : public RideHarness {
  protected:
    // Steps until the moped's start step ran.
    void spawnAndTime(int moped = 0) {
        setStats({});
        spawn(moped);
    }
};

TEST_F(RideStartup, ReadyAndReleasedExactlyAtSixTenths) {
    spawnAndTime();
    game::BikeControl& b = bike();
    EXPECT_EQ(b.ready, 0);
    EXPECT_NE(body().constraints, 0) << "held by the spawner until released";
    EXPECT_FALSE(e.scene().find("loading")) << "the loading overlay is removed at once";
    // The start step ran in the last frame; 0.6 s are 36 frames of 1/60 s.
    for (int frame = 1; frame < 36; ++frame) {
        // The loop makes 35 steps, 35/60 = 0.583 s, so the hold must still be on after the last of
        // them.
        e.frame();
        ASSERT_EQ(b.ready, 0) << "frame " << frame;
        ASSERT_NE(body().constraints, 0) << "frame " << frame;
    }
    e.frame();
    // The sequence resumes in the frame in which 0.6 s have passed.
    EXPECT_EQ(b.ready, 1);
    EXPECT_EQ(body().constraints, 0);
    EXPECT_EQ(b.alko, 1);
    EXPECT_TRUE(b.playerr);
    EXPECT_TRUE(b.stuntosa7) << "the rider rig's deepest stunt path";
    EXPECT_TRUE(b.lefthandle);
    EXPECT_TRUE(b.righthandle);
}

TEST_F(RideStartup, ABrokenRiderRigStillReleasesTheMoped) {
    spawnAndTime();
    game::BikeControl& b = bike();
    // A rig whose stunt paths break mid-way: the rider binding fails, the hold must not stay.
    b.bikeSetting.MainBody2->findChild("Player")->child(0)->setParent(nullptr);
    // Cleared second, because the line above still reaches the rig through MainBody2.
    b.bikeSetting.MainBody2 = nullptr;
    e.runSeconds(0.7);
    EXPECT_EQ(b.ready, 1);
    EXPECT_EQ(body().constraints, 0);
}

TEST_F(RideStartup, EnergyReserveFollowsThePlayerLevel) {
    struct Case {
        int exp, level;
        float reserve;
    };
    // The expected reserves fit 100 + 500 x level: level 3 gives 1600 and level 10 gives 5100.
    for (const Case& c : {Case{0, 1, 600}, Case{12000, 3, 1600}, Case{6000000, 10, 5100}}) {
        e.prefs().setInt("exp", c.exp);
        spawnAndTime();
        game::BikeControl& b = bike();
        // 0.9 s and then 0.2 s more put one check on each side of the 1 s step; before it the
        // reserve still has its starting value of 100.
        e.runSeconds(0.9);
        EXPECT_FLOAT_EQ(b.balance.maxenergyarvo, 100) << "not before 1 s";
        e.runSeconds(0.2);
        EXPECT_EQ(b.mylevel, c.level);
        EXPECT_FLOAT_EQ(b.balance.maxenergyarvo, c.reserve);
        EXPECT_FLOAT_EQ(b.energyslider->getComponent<engine::Slider>()->maxValue, c.reserve);
        EXPECT_FALSE(e.scene().find("levelcalculator")) << "deactivated again";
    }
}

TEST_F(RideStartup, ReadsSavedChoicesRecordsAndOdometers) {
    auto& p = e.prefs();
    p.setInt("mopo", 7);
    p.setFloat("turbopaine7", 2.6f);
    p.setInt("moottorinkoko7", 2);
    p.setInt("realistic", 2);
    p.setFloat("ajoi", 4);
    p.setFloat("odometer", 12.5f);
    p.setFloat("odometer7", 3.25f);
    p.setInt("coins", 321);
    p.setInt("maxkekespeed", 70);
    p.setInt("maxkekevaihe", 3);
    p.setFloat("myrecord", 55);
    // The moped number has to be passed here as well: spawn writes "mopo" itself, and its default
    // of 0 would replace the 7 set above.
    spawnAndTime(7);
    game::BikeControl& b = bike();
    // Both values lie above their limits here, 2.6 and 2; EngineStressCountsOnlyAboveTheLimits
    // uses 2.5 and 1 and expects 0.
    EXPECT_EQ(b.voihajota, 2);
    EXPECT_FLOAT_EQ(b.drive.maxkaasuarvo3, 5);
    // The stored 4 goes up by one for this ride, and the new value is written back to the store as
    // well as kept on the moped.
    EXPECT_FLOAT_EQ(b.ajoi, 5);
    EXPECT_FLOAT_EQ(p.getFloat("ajoi"), 5);
    EXPECT_EQ(p.getInt("pelasi"), 1);
    EXPECT_EQ(p.getInt("playedthegame"), 1);
    EXPECT_FLOAT_EQ(b.myrecord, 55);
    EXPECT_EQ(b.coinobject->getComponent<engine::Text>()->text, "321");
    // The key without a number fills odometer, the one ending in the moped's number fills
    // odometer2.
    EXPECT_FLOAT_EQ(b.odometer, 12.5f);
    EXPECT_FLOAT_EQ(b.odometer2, 3.25f);
    EXPECT_TRUE(b.trickmenu);
    auto* cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    EXPECT_EQ(cam->maxkekespeed, 70);
    EXPECT_EQ(cam->maxkekevaihe, 3);
    EXPECT_TRUE(cam->skinmesh);
    EXPECT_TRUE(cam->myhelmet);
    EXPECT_TRUE(b.energyparent);
    EXPECT_TRUE(b.enerkiamerkki);
    EXPECT_TRUE(b.currentwheelie);
}

// Sets both values exactly at their limits, so a comparison that included the limit would fail
// here.
TEST_F(RideStartup, EngineStressCountsOnlyAboveTheLimits) {
    e.prefs().setFloat("turbopaine0", 2.5f);
    e.prefs().setInt("moottorinkoko0", 1);
    spawnAndTime();
    EXPECT_EQ(bike().voihajota, 0);
}

TEST_F(RideStartup, SprocketAndChainShowOneVariant) {
    struct Case {
        int gearing, shown;
    };
    // -1 selects child 2, 1 selects child 1, and 0 selects child 0. The unknown value 7 falls back
    // to child 0 instead of leaving every variant hidden.
    for (const Case& c : {Case{-1, 2}, Case{1, 1}, Case{0, 0}, Case{7, 0}}) {
        e.prefs().setInt("gearingarvo0", c.gearing);
        spawnAndTime();
        game::BikeControl& b = bike();
        for (const game::ObjRef& holder : {b.ratasparent, b.ketjuparent})
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(holder->child(i)->activeSelf(), i == c.shown)
                    << "gearing " << c.gearing << " child " << i;
    }
}

TEST_F(RideStartup, SwingarmMovesTheRearWheelAtTwoTenths) {
    struct Case {
        int level;
        float offset;
    };
    // The offset is subtracted from the wheel's local z. Level 0 and the negative level leave the
    // wheel in place.
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{1, 0.02f}, Case{3, 0.05f}}) {
        e.prefs().setInt("swingarm0", c.level);
        spawnAndTime();
        game::BikeControl& b = bike();
        // Read before the timed step, so it is the unshifted position both later checks compare
        // with.
        const float z = b.bikeWheels.wheels.wheelBack->localPosition().z;
        // 9 frames are 0.15 s, still before the step; the 4 after them make 13 frames, 0.217 s,
        // just past it.
        e.runFrames(9);
        EXPECT_FLOAT_EQ(b.bikeWheels.wheels.wheelBack->localPosition().z, z);
        e.runFrames(4);
        EXPECT_NEAR(b.bikeWheels.wheels.wheelBack->localPosition().z, z - c.offset, 1e-5f)
            << "swingarm " << c.level;
    }
}

TEST_F(RideStartup, ColourSlotsAreStoredPerMopedAndApplied) {
    auto& p = e.prefs();
    p.setInt("arvotalustettu2", 1);  // past the colour window's first run
    p.setInt("kahvavarijoo3", 2);
    p.setInt("tankovarijoo3", 1);
    p.setInt("ratasvarijoo3", 3);
    p.setInt("penkkivarijoo3", 4);
    spawnAndTime(3);
    // Looks a part up by object name and returns its shared material, whose name ends in the
    // stored slot number: slot 2 gives "partcolour2".
    auto material = [&](const char* name) {
        return e.scene().find(name)->getComponent<engine::MeshRenderer>()->sharedMaterial();
    };
    // One key colours two objects, so both have to show slot 2.
    EXPECT_EQ(material("kahva")->name, "partcolour2");
    EXPECT_EQ(material("kahva2")->name, "partcolour2");
    EXPECT_EQ(material("tanko")->name, "partcolour1");
    EXPECT_EQ(e.scene()
                  .find("ratasparent")
                  ->child(0)
                  ->getComponent<engine::MeshRenderer>()
                  ->sharedMaterial()
                  ->name,
              "partcolour3");
    EXPECT_EQ(material("penkki")->name, "seatcolour4");
    // Stored again under the moped's own keys; another moped's keys are untouched.
    EXPECT_EQ(p.getInt("kahvavarijoo3"), 2);
    EXPECT_EQ(p.getInt("penkkivarijoo3"), 4);
    EXPECT_FALSE(p.hasKey("kahvavarijoo4"));
}

}  // namespace
