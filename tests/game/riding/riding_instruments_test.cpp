// The moped's instruments and the engine-sound feed: rev and speed gauges from the moped's
// revolutions and speed, the turbo needle and face from the garage's keys, and what the
// engine-sound kit is given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSoundKit.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/riding/BikeControl.h"
#include "game/riding/EngineSoundBridge.h"
#include "game/riding/gaugeneedle.h"
#include "game/riding/gaugeneedlee.h"
#include "game/riding/turbogaugeneedle.h"
#include "game/riding/turbogaugeparent.h"
#include "tests/game/asset_engine.h"

namespace {

// Checks gauges and the engine-sound feed against a moped that stands still, whose revolutions,
// speed, throttle and gear the tests write by hand. A test builds its instrument, writes those
// fields, steps a frame or calls update, and reads back angles, texts or the values given to the
// sound kit. TurboGauge and SoundFeed extend the fixture with builders that put saved keys, gear
// and settings in place before the frame that starts their components. The last test leaves the
// fixture and checks the wiring of the real moped prefabs in an engine of its own.
struct Instruments : public game_test::RideTest {

    Instruments() {
        // The moped stands still: the test writes its revolutions, speed, pedal and gear.
        standingMoped();
    }

    static float yaw(const engine::GameObject& o) { return o.localEulerAngles().y; }
    // Compares by the shortest turn, so an expected -140 matches a stored 220 degrees.
    static void expectYaw(const engine::GameObject& o, float degrees) {
        EXPECT_NEAR(engine::mathf::deltaAngle(yaw(o), degrees), 0, 1e-3f) << degrees;
    }
    // Builds a rev gauge whose speed text is its first child. Without a parent it stands outside
    // the moped and outlives it, which GaugesStopWhenTheMopedGoes relies on.
    game::gaugeneedle* revGauge(int type, engine::GameObject* parent = nullptr) {
        engine::GameObject* g = s.create("gaugeneedle", parent);
        auto* gauge = g->addComponent<game::gaugeneedle>();
        gauge->mopo = mopo;
        gauge->mittaritype = type;
        gauge->offset = 10;
        engine::GameObject* text = s.create("speedtext", g);
        text->addComponent<engine::TextMesh>();
        gauge->speedtext = text;
        return gauge;
    }
    std::string shownSpeed(game::gaugeneedle& g) {
        return g.speedtext->getComponent<engine::TextMesh>()->text;
    }
};

TEST_F(Instruments, RevNeedleAndSpeedTextFollowTheMoped) {
    auto* gauge = revGauge(0);
    struct Case {
        float rpm, speed;
        int onkomopo;
        float angle;
        const char* text;
    };
    // The angle is offset + rpm x 0.04 - 150, so 5000 rpm gives 10 + 200 - 150 = 60. With onkomopo
    // 0 the speed is shown times 1.5, so 10 reads "15". The cut-off applies to the raw speed: 0.8
    // reads "0" although 0.8 x 1.5 is 1.2, and exactly 1 reads "0" too. A half rounds up, 2.5 to
    // "3".
    for (const Case& c : {Case{0, 0.8f, 0, -140, "0"}, Case{5000, 10, 0, 60, "15"},
                          Case{2500, 10, 1, -40, "10"}, Case{1000, 1, 1, -100, "0"},
                          Case{7000, 1.2f, 1, 140, "1"}, Case{4000, 2.5f, 1, 20, "3"}}) {
        bike->drive.motorRPM = c.rpm;
        bike->speed = c.speed;
        gauge->onkomopo = c.onkomopo;
        e.frame();
        EXPECT_EQ(gauge->motorrpm, c.rpm);
        expectYaw(gauge->obj(), c.angle);
        EXPECT_EQ(shownSpeed(*gauge), c.text) << c.speed << " " << c.onkomopo;
    }
}

// The readout is made again only when its whole number changes: across a sweep up and down and
// at the float steps beside every half, it reads exactly what the speed formats to, and a text
// written over by something else is put right at the next frame.
TEST_F(Instruments, SpeedTextReadsTheFormattedSpeedAtEveryStep) {
    auto* gauge = revGauge(0);
    std::vector<float> speeds;
    for (float v = 0; v < 130; v += 0.0137f) speeds.push_back(v);
    for (float v = 130; v > 0; v -= 0.0291f) speeds.push_back(v);
    // The text changes at each half. The second value divides by 1.5, so that it lands on a half
    // once the onkomopo 0 setting has multiplied it.
    for (int n = 0; n < 200; ++n)
        for (float half : {(n + 0.5f), (n + 0.5f) / 1.5f}) {
            float v = half;
            // Three steps down, then seven values going up: three below the half, the half itself
            // and three above it.
            for (int k = 0; k < 3; ++k) v = std::nextafter(v, 0.0f);
            for (int k = 0; k < 7; ++k, v = std::nextafter(v, 1e9f)) speeds.push_back(v);
        }
    // Covers the cut-off at 1 and the next float above it, then values too large for an int.
    // Ordinary speeds sit between infinity and NaN, so the readout has to enter and leave both.
    speeds.insert(speeds.end(), {1.0f, std::nextafter(1.0f, 2.0f), 0.5f, 3e7f, 1e20f, 2.0f,
                                 std::numeric_limits<float>::infinity(), 2.0f,
                                 std::numeric_limits<float>::quiet_NaN(), 0.5f,
                                 std::numeric_limits<float>::quiet_NaN(), 2.0f});
    for (int onkomopo : {0, 1}) {
        gauge->onkomopo = onkomopo;
        for (float v : speeds) {
            bike->speed = v;
            // Called directly, so the thousands of speeds don't each step the whole engine.
            gauge->update();
            ASSERT_EQ(shownSpeed(*gauge), game::gaugeneedle::speedText(v, onkomopo))
                << v << " " << onkomopo;
        }
    }
    bike->speed = 20;
    gauge->update();
    // The speed stays at 20, so a gauge that compared just the number with its last one would
    // leave the "x" standing.
    gauge->speedtext->getComponent<engine::TextMesh>()->text = "x";
    gauge->update();
    EXPECT_EQ(shownSpeed(*gauge), "20");
}

TEST_F(Instruments, SegmentGaugeLightsOneSegmentPerFiveHundredRpm) {
    auto* gauge = revGauge(1);
    // revGauge has already hung the speed text on the gauge as its first child, so the segments
    // start at index 1 until that text is detached.
    for (int k = 0; k < 10; ++k) s.create("segment" + std::to_string(k), &gauge->obj());
    // The segments are the gauge's children 0..9; the speed text hangs elsewhere.
    gauge->speedtext->setParent(nullptr);
    struct Case {
        float rpm;
        int lit;
    };
    // The count is rpm / 500 rounded down and kept within 1 to 10: 2600 gives 5, 999 gives 1, and
    // 9000 gives 10 instead of 18. The final 0 checks that lit segments go out again.
    for (const Case& c : {Case{0, 1}, Case{999, 1}, Case{1000, 2}, Case{2600, 5}, Case{4999, 9},
                          Case{5000, 10}, Case{9000, 10}, Case{0, 1}}) {
        bike->drive.motorRPM = c.rpm;
        e.frame();
        int lit = 0;
        for (int k = 0; k < 10; ++k) {
            bool on = gauge->obj().child(k)->activeSelf();
            // The lit segments have to be the first ones in child order, without gaps.
            EXPECT_EQ(on, k < c.lit) << c.rpm << " segment " << k;
            lit += on;
        }
        EXPECT_EQ(lit, c.lit);
        expectYaw(gauge->obj(), 0);  // no needle on a segment gauge
    }
}

TEST_F(Instruments, SpeedNeedlesOfBothKinds) {
    auto* gauge = revGauge(2);
    gauge->nopeusneula = s.create("speedneedle");
    auto* needle = s.create("gaugeneedlee")->addComponent<game::gaugeneedlee>();
    needle->mopo = mopo;
    needle->offset = 20;
    needle->kerroin = 1.5f;
    bike->drive.motorRPM = 3000;
    bike->speed = 40;
    e.frame();
    // 88 - 180 = -92 degrees; the gauge's own offset of 10 does not enter into the speed needle.
    expectYaw(*gauge->nopeusneula, 40 * 2.2f - 180);
    expectYaw(gauge->obj(), 10 + 120 - 150);
    EXPECT_EQ(shownSpeed(*gauge), "") << "the type with a speed needle writes no text";
    // Here the offset does count: 20 - 180 = -160, and 40 x 2.2 x 1.5 = 132 brings the needle to
    // -28.
    expectYaw(needle->obj(), -160 + 40 * 2.2f * 1.5f);
    EXPECT_EQ(needle->speed, 40);
}

TEST_F(Instruments, GaugesStopWhenTheMopedGoes) {
    auto* gauge = revGauge(0);
    bike->drive.motorRPM = 2000;
    e.frame();
    s.destroy(mopo);
    e.runFrames(3);
    // With the moped destroyed the gauge keeps its last reading and angle instead of dropping to
    // zero.
    EXPECT_EQ(gauge->motorrpm, 2000);
    expectYaw(gauge->obj(), 10 + 80 - 150);
}

struct TurboGauge : Instruments {
    engine::GameObject* face = nullptr;
    engine::GameObject* gaugeObj = nullptr;
    game::turbogaugeneedle* needle = nullptr;
    game::turbogaugeparent* parent = nullptr;

    // Writes the keys for moped 3 and then builds the gauge under the moped. The keys and the
    // component fields have to be set before the closing frame, in which the components start and
    // read them.
    void fit(int turboLevel, int model, float pressure) {
        auto& p = e.prefs();
        p.setInt("mopo", 3);
        p.setInt("osa2juu3", turboLevel);
        p.setInt("turbogauge3", model);
        p.setFloat("turbopaine3", pressure);
        engine::GameObject* root = s.create("turbogaugeparent", mopo);
        gaugeObj = s.create("turbogauge", root);
        face = s.create("mittarinkuva", gaugeObj);
        face->addComponent<engine::SpriteRenderer>();
        engine::GameObject* n = s.create("turbogaugeneedle", gaugeObj);
        parent = root->addComponent<game::turbogaugeparent>();
        parent->mittarinkuva = face;
        parent->kuva1.name = "face1";
        parent->kuva2.name = "face2";
        parent->kuva3.name = "face3";
        needle = n->addComponent<game::turbogaugeneedle>();
        needle->mopoa = mopo;
        e.frame();
    }
    std::string faceName() { return face->getComponent<engine::SpriteRenderer>()->sprite.name; }
};

TEST_F(TurboGauge, BoostRisesWithTheThrottleToTheTunedLimitAndFalls) {
    // Level 5 makes the needle work, and model 2 at pressure 1.0 has its limit at 90.
    fit(5, 2, 1.0f);
    ASSERT_EQ(needle->toimii, 1);
    EXPECT_EQ(needle->mittarinnum, 2);
    bike->input.accelFwd = 1;
    // The needle climbs 5 a frame, 50 after 10 frames. The next 20 would take it to 150 but it
    // stops at 90.
    e.runFrames(10);
    EXPECT_FLOAT_EQ(needle->motorrpm, 50);
    expectYaw(needle->obj(), 50 - 150);
    e.runFrames(20);
    EXPECT_FLOAT_EQ(needle->motorrpm, 90) << "held at 90 once reached";
    bike->input.accelFwd = 0;
    // It falls 3 a frame: 90 - 12 = 78. The 40 frames after that would go below zero, so they
    // check that it stops at 0.
    e.runFrames(4);
    EXPECT_FLOAT_EQ(needle->motorrpm, 78);
    e.runFrames(40);
    EXPECT_FLOAT_EQ(needle->motorrpm, 0);
}

TEST_F(TurboGauge, FirstGaugeModelHasItsOwnScale) {
    fit(6, 1, 0.5f);
    // A part throttle still reaches the full limit of 25, so the throttle does not scale it.
    bike->input.accelFwd = 0.4f;
    e.runFrames(30);
    EXPECT_FLOAT_EQ(needle->motorrpm, 25);  // 0.5 x 50
    expectYaw(needle->obj(), 25 - 42);
}

TEST_F(TurboGauge, WithoutTheTurboUpgradeTheNeedleRests) {
    // Level 4 is one below the lowest level at which the other tests find the needle working.
    fit(4, 2, 1.0f);
    bike->input.accelFwd = 1;
    e.runFrames(10);
    EXPECT_EQ(needle->toimii, 0);
    EXPECT_EQ(needle->motorrpm, 0);
}

TEST_F(TurboGauge, NeedleGoesWithTheMoped) {
    fit(5, 2, 1.0f);
    // Once detached, the gauge is no longer destroyed as a child of the moped, so the needle has
    // to notice by itself that mopoa is gone.
    parent->obj().setParent(nullptr);  // a crash tore the gauge off
    // A Ref, because it tests false once the object is destroyed, where a raw pointer would
    // dangle.
    engine::Ref<engine::GameObject> n = &needle->obj();
    s.destroy(mopo);
    e.runFrames(2);
    EXPECT_FALSE(n);
}

TEST_F(TurboGauge, FaceShowsTheInstalledModel) {
    struct Case {
        int model;
        bool shown;
        const char* face;
    };
    // 0 means no gauge, so the object is hidden. Model 7 has no face of its own: the gauge is
    // shown but its sprite stays empty.
    for (const Case& c : {Case{0, false, ""}, Case{2, true, "face2"}, Case{7, true, ""}}) {
        SCOPED_TRACE(c.model);
        e.prefs().setInt("turbogauge3", c.model);
        fit(5, c.model, 1);
        EXPECT_EQ(parent->asennettu, c.model);
        EXPECT_EQ(gaugeObj->activeSelf(), c.shown);
        EXPECT_EQ(faceName(), c.face);
        // Removed before the next case, since fit hangs a new gauge on the same moped each time.
        s.destroy(&parent->obj());
        e.frame();
    }
}

TEST_F(TurboGauge, InstallingStoresAndShows) {
    fit(5, 0, 1);
    parent->asenna(3);
    EXPECT_EQ(e.prefs().getInt("turbogauge3"), 3);
    EXPECT_TRUE(gaugeObj->activeSelf());
    EXPECT_EQ(faceName(), "face3");
    parent->asenna(1);
    EXPECT_EQ(faceName(), "face1");
    // Removing the gauge stores 0 and keeps the key, so the store tells a removed gauge from one
    // that was never written.
    parent->asenna(0);
    EXPECT_EQ(e.prefs().getInt("turbogauge3"), 0);
    EXPECT_TRUE(e.prefs().hasKey("turbogauge3"));
    EXPECT_FALSE(gaugeObj->activeSelf());
}

struct SoundFeed : Instruments {
    engine::AudioSource* stock = nullptr;
    game::EngineSoundBridge* bridge = nullptr;
    engine::EngineSoundKit* kit = nullptr;

    // Puts the bridge between the two things it must find: the moped is two levels above it and
    // the kit one level below. The gear is set before the frame so that the bridge starts with
    // lastGear at 1 and sees no gear change.
    void build(int gasAtShifting) {
        stock = mopo->addComponent<engine::AudioSource>();
        engine::GameObject* holder = s.create("aaniparent", s.create("body", mopo));
        kit = s.create("enginesound", holder)->addComponent<engine::EngineSoundKit>();
        bike->gearbox.currentGear = 1;
        bridge = holder->addComponent<game::EngineSoundBridge>();
        bridge->ReleaseGasPedalAtShifting = gasAtShifting;
        e.frame();
    }
};

TEST_F(SoundFeed, FindsTheMopedAndTheKitAndSilencesTheStockSource) {
    build(game::EngineSoundBridge::release);
    EXPECT_EQ(bridge->bike.get(), mopo);
    EXPECT_EQ(bridge->bikeController.get(), bike);
    // The controller and the input source are the same component on this moped.
    EXPECT_EQ(bridge->inputManager.get(), bike);
    EXPECT_EQ(bridge->mixer.get(), kit);
    EXPECT_EQ(bridge->stockAudio.get(), stock);
    EXPECT_FALSE(stock->enabled());
    EXPECT_EQ(bridge->lastGear, 1);
}

TEST_F(SoundFeed, PassesRevolutionsSpeedGasAndLoad) {
    build(game::EngineSoundBridge::release);
    struct Case {
        float rpm, speed, accel;
        bool gas;
        float load;
    };
    // The order matters: the last two cases have a closed or negative throttle and expect the load
    // of 1 left by the second.
    for (const Case& c : {Case{2500, 30, 0.7f, true, 0.7f}, Case{4000, 55, 1, true, 1},
                          Case{1200, 20, 0, false, 1}, Case{900, 5, -0.5f, false, 1}}) {
        bike->drive.motorRPM = c.rpm;
        bike->speed = c.speed;
        bike->drive.accel = c.accel;
        e.frame();
        EXPECT_EQ(kit->rpm, c.rpm);
        EXPECT_EQ(kit->speed, c.speed);
        EXPECT_EQ(kit->gasPedal, c.gas) << c.accel;
        EXPECT_EQ(kit->load, c.load) << "a closed throttle leaves the last load";
        EXPECT_FALSE(kit->shifting);
    }
}

TEST_F(SoundFeed, GearChangeLetsGoOfTheGasForTheShiftPause) {
    build(game::EngineSoundBridge::release);
    bike->drive.accel = 0.8f;
    e.frame();
    // The gas has to be on first, or its release at the gear change would prove nothing.
    ASSERT_TRUE(kit->gasPedal);
    bike->gearbox.currentGear = 2;
    e.frame();
    EXPECT_TRUE(kit->shifting);
    EXPECT_FALSE(kit->gasPedal);
    // Eleven frames after the change the shift is still on; the 3 frames that follow carry it past
    // the end of the pause.
    e.runFrames(10);  // 0.17 s
    EXPECT_TRUE(kit->shifting);
    EXPECT_FALSE(kit->gasPedal);
    e.runFrames(3);
    EXPECT_FALSE(kit->shifting);
    EXPECT_EQ(bridge->lastGear, 2);
    // The gas is checked one frame after the shift has ended, when the throttle is passed on
    // again.
    e.frame();
    EXPECT_TRUE(kit->gasPedal);
    EXPECT_FLOAT_EQ(kit->load, 0.8f);
}

TEST_F(SoundFeed, KeepingTheGasIgnoresGearChanges) {
    build(game::EngineSoundBridge::keep);
    bike->drive.accel = 0.6f;
    bike->gearbox.currentGear = 3;
    e.frame();
    EXPECT_FALSE(kit->shifting);
    EXPECT_TRUE(kit->gasPedal);
    // In this mode gear changes are not tracked at all, so lastGear stays at its starting value
    // although the gear is now 3.
    EXPECT_EQ(bridge->lastGear, 1);
}

TEST(MopedInstruments, EveryModelWiresItsGaugesAndEngineSound) {
    engine::Engine e(game_test::assetConfig());
    engine::logtail::setQuiet(true);
    // Instantiates three of the moped prefabs by number and checks that each component points at
    // its own moped, not at another object in the scene.
    for (int n : {0, 17, 31}) {
        SCOPED_TRACE(n);
        engine::GameObject* m = e.scene().instantiate("mopo" + std::to_string(n), {0, 0, 0}, {});
        e.frame();
        auto* rev = m->getComponentInChildren<game::gaugeneedle>();
        ASSERT_TRUE(rev);
        EXPECT_EQ(rev->mopo.get(), m);
        ASSERT_TRUE(rev->speedtext);
        EXPECT_TRUE(rev->speedtext->getComponent<engine::TextMesh>());
        EXPECT_EQ(m->getComponentInChildren<game::gaugeneedlee>()->mopo.get(), m);
        auto* needle = m->getComponentInChildren<game::turbogaugeneedle>(true);
        ASSERT_TRUE(needle);
        EXPECT_EQ(needle->mopoa.get(), m);
        EXPECT_TRUE(m->getComponentInChildren<game::turbogaugeparent>());
        auto* bridge = m->getComponentInChildren<game::EngineSoundBridge>();
        ASSERT_TRUE(bridge);
        EXPECT_EQ(bridge->bike.get(), m);
        EXPECT_TRUE(bridge->mixer);
        // Each moped is removed before the next is made, so the lookups run with one model present
        // at a time.
        e.scene().destroy(m);
        e.frame();
    }
    engine::logtail::setQuiet(false);
}

}  // namespace
