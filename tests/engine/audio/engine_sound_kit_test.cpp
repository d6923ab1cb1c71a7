/*
 * Checks how an engine sound is mixed from loops recorded at different rpm. The first tests call
 * mixEngine() directly and compare its weights and pitches with worked values, with no engine
 * running. The last one runs the component in a scene and reads the same kind of values back from
 * the audio sources it drives, after enough frames for its smoothed load to settle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/EngineSoundKit.h"
#include "engine/audio/engine_mix.h"
#include "engine/core/engine.h"

namespace {

// A loop's pitch is the rpm over the loop's own rpm, held between 0.5 and 2. At 1750 rpm the 1000
// loop plays at 1.75, the 2500 loop at 0.7, and the 4500 loop would be 0.39 and is held at 0.5.
TEST(EngineMix, CrossFadesNeighbouringLoopsAndBendsTheirPitch) {
    engine::EngineMixSettings s;
    s.loopRpm = {1000, 2500, 4500, 7000};
    s.speedLift = 0;
    const float h = std::sqrt(0.5f);  // equal power half way
    struct Case {
        float rpm;
        std::vector<float> band;
        std::vector<float> pitch;
    } cases[] = {
        {400, {1, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f}},  // below the lowest loop, pitch floor
        {1000, {1, 0, 0, 0}, {1, 0.5f, 0.5f, 0.5f}},
        {1750, {h, h, 0, 0}, {1.75f, 0.7f, 0.5f, 0.5f}},
        {2500, {0, 1, 0, 0}, {2, 1, 2500 / 4500.0f, 0.5f}},
        {5750, {0, 0, h, h}, {2, 2, 5750 / 4500.0f, 5750 / 7000.0f}},
        {9000, {0, 0, 0, 1}, {2, 2, 2, 9000 / 7000.0f}},  // above the top loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        auto m = engine::mixEngine(s, {c.rpm, 0, 1, false});
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(m.band[i], c.band[i], 1e-4f) << i;
            EXPECT_NEAR(m.pitch[i], c.pitch[i], 1e-4f) << i;
        }
        // The squares of the weights add up to 1, so loudness does not dip between loops: half
        // way, 0.707 squared twice is 0.5 + 0.5.
        float power = 0;
        for (float w : m.band) power += w * w;
        EXPECT_NEAR(power, 1, 1e-4f);
    }
}

TEST(EngineMix, LoadMovesTheSoundBetweenPullingAndCoastingLoops) {
    engine::EngineMixSettings s;
    s.loopRpm = {1000, 3000};
    s.speedLift = 0;
    struct Case {
        float pull;
        bool shifting;
        float on, off;
    } cases[] = {
        {1, false, 1, 0},
        {0, false, 0, 0.6f},
        {0.5f, false, std::sqrt(0.5f), 0.6f * std::sqrt(0.5f)},
        {1, true, 0, 0.3f},  // a gear change coasts, quieter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        // 1000 rpm sits exactly on the first loop, giving it the full band weight, so the results
        // show the load split alone. Coasting is scaled by 0.6 and halved again to 0.3 during a
        // gear change.
        auto m = engine::mixEngine(s, {1000, 0, c.pull, c.shifting});
        EXPECT_NEAR(m.onLoad[0], c.on, 1e-4f);
        EXPECT_NEAR(m.offLoad[0], c.off, 1e-4f);
        EXPECT_EQ(m.onLoad[1], 0);
    }
    // With no coasting loops to fade to, the pulling loops carry the coasting sound at the same
    // 0.6.
    s.hasOffLoadLoops = false;
    auto coasting = engine::mixEngine(s, {1000, 0, 0, false});
    EXPECT_NEAR(coasting.onLoad[0], 0.6f, 1e-4f);
    EXPECT_EQ(coasting.offLoad[0], 0);
}

TEST(EngineSoundKit, DrivesOneLoopingSourcePerClip) {
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_ASSET_DIR;
    engine::Engine e(cfg);
    e.system<engine::AudioDevice>().setMode(engine::AudioMode::Recording);
    auto* o = e.scene().create("enginesound");
    auto* kit = o->addComponent<engine::EngineSoundKit>();
    kit->loopRpm = {1000, 2500};
    kit->onLoadClips = {engine::ClipAsset::load("engine_on_1000"),
                        engine::ClipAsset::load("engine_on_2500")};
    kit->offLoadClips = {engine::ClipAsset::load("engine_off_1000"),
                         engine::ClipAsset::load("engine_off_2500")};
    kit->rpm = 2500;
    kit->load = 1;
    kit->painaanyt();
    e.runFrames(30);  // the heard load has caught up with the pedal
    // The on-load sources come first and the off-load ones after them, each in loopRpm order:
    // index 1 is on-load 2500, index 3 off-load 2500.
    auto sources = o->getComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 4u);
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(kit->pull(), 1);
    EXPECT_NEAR(sources[1]->volume, 1, 1e-4f);  // on-load loop of 2500
    EXPECT_NEAR(sources[0]->volume, 0, 1e-4f);
    EXPECT_NEAR(sources[3]->volume, 0, 1e-4f);
    // 2500 / 1000 would be 2.5; the pitch is held at 2 even for a loop that is faded out.
    EXPECT_FLOAT_EQ(sources[0]->pitch, 2);
    kit->eipaina();
    e.runFrames(30);
    EXPECT_NEAR(sources[3]->volume, 0.6f, 1e-4f);                     // coasting loop of 2500
    // Still four records after 60 frames and a change of load: the mix moves volumes on running
    // loops and does not restart them.
    EXPECT_EQ(e.system<engine::AudioDevice>().records().size(), 4u);  // started once, looping
}

}  // namespace
