/*
 * Plays generated clips through sources attached to scene objects, steps the engine by a counted
 * number of frames, and checks isPlaying() and the records the device kept. The waits rest on a
 * frame lasting 1/60 s, so each frame count follows from a clip's length and pitch. The fixture
 * puts the device in recording mode before a test body runs; there a started clip leaves an entry
 * with its volume, pitch, start and stop. Tests of the other outputs switch the mode first thing
 * in their body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/loader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Builds a mono clip in memory, so its length is the sample count over 22050. The count is cut to
// a whole number: 0.25 s gives 5512 samples, not 5512.5.
std::shared_ptr<AudioClip> clipOf(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(
        name, 22050, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 22050), 1));
}

struct AudioTest : ::testing::Test {
    engine::Engine e{[] {
        engine::EngineConfig c;
        c.assetDir = GAME_ASSET_DIR;
        return c;
    }()};
    // Must stay declared after the engine: members are initialised in declaration order, and this
    // reference is taken from the engine.
    engine::AudioDevice& device = e.system<engine::AudioDevice>();
    void SetUp() override { device.setMode(engine::AudioMode::Recording); }
    AudioSource* source(const char* name) {
        return e.scene().create(name)->addComponent<AudioSource>();
    }
};

// At 60 frames a second the own clip of 0.25 s lasts 15 frames and the one-shot of 0.5 s lasts 30,
// so frame 20 falls between the two ends and frame 32 after both.
TEST_F(AudioTest, PlayingLastsWhileTheOwnClipOrAnyOneShotPlays) {
    AudioSource* s = source("sound1");
    s->clip.ptr = clipOf("loopy", 0.25f);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    s->playOneShot(clipOf("long", 0.5f));
    EXPECT_TRUE(s->isPlaying());
    e.runFrames(20);  // 1/3 s: the own clip has ended, the one-shot plays on
    EXPECT_TRUE(s->isPlaying());
    e.runFrames(12);  // past 0.5 s
    EXPECT_FALSE(s->isPlaying());

    s->playOneShot(clipOf("a", 1.0f));
    s->playOneShot(clipOf("b", 1.0f));
    s->loop = true;
    s->play();
    e.runFrames(3);
    EXPECT_TRUE(s->isPlaying());
    s->stop();  // cuts the own clip and both one-shots
    EXPECT_FALSE(s->isPlaying());
    // One more frame shows that the update does not bring a stopped voice back, although loop is
    // still set.
    e.runFrames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PitchShortensPlaybackAndTheTimeScaleDoesNot) {
    AudioSource* fast = source("fast");
    AudioSource* slowed = source("slowed");
    fast->pitch = 2;
    fast->playOneShot(clipOf("half", 0.5f));
    // Set before the second source starts. If playback followed the time scale, its 0.5 s clip
    // would last 120 frames instead of 30.
    e.time().timeScale = 0.25f;
    slowed->playOneShot(clipOf("half", 0.5f));
    // After 14 frames pitch 2 has used 28/60 = 0.467 s of the 0.5 s clip, one frame short of its
    // end.
    e.runFrames(14);
    EXPECT_TRUE(fast->isPlaying());
    EXPECT_TRUE(slowed->isPlaying());
    e.runFrames(1);  // 15 frames = 0.25 s of real time: pitch 2 has played 0.5 s of clip
    EXPECT_FALSE(fast->isPlaying());
    // 29 frames in total, 0.483 s at pitch 1; the next frame reaches 0.5 s.
    e.runFrames(14);
    EXPECT_TRUE(slowed->isPlaying());
    e.runFrames(1);
    EXPECT_FALSE(slowed->isPlaying());
    e.time().timeScale = 1;
}

TEST_F(AudioTest, LoopedOwnClipPlaysUntilStopped) {
    AudioSource* s = source("siren");
    s->clip.ptr = clipOf("siren", 0.1f);
    s->loop = true;
    s->play();
    // One second is ten rounds of the 0.1 s clip, so the playback time checked below must have
    // wrapped instead of growing to 1.
    e.runFrames(60);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->playbackTime(), 0.1f);
    // Clearing loop lets the current round run out. A round lasts 6 frames, so 7 are enough from
    // wherever it stands.
    s->loop = false;
    e.runFrames(7);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, RecordingDeviceLogsAScriptedSequence) {
    AudioSource* s = source("sound1");
    s->volume = 0.5f;
    s->clip.ptr = clipOf("engine", 1.0f);
    auto coin = clipOf("coin", 0.5f);
    e.runFrames(10);  // frame 10: t = 10/60
    s->play();
    e.runFrames(6);  // frame 16
    // Changed while the own clip is playing: its record must keep the pitch of 1 it started with,
    // and the one-shot takes 1.5.
    s->pitch = 1.5f;
    s->playOneShot(coin, 0.8f);
    e.runFrames(14);  // frame 30
    // Cuts both voices at frame 30. Left alone, the coin would last 0.5 / 1.5 s = 20 frames and
    // end at frame 36.
    s->stop();
    e.runFrames(30);
    s->pitch = 1;
    s->playOneShot(coin);  // frame 60, runs out 30 frames later
    e.runFrames(40);

    const auto& r = device.records();
    // Stops the test on a wrong count, since the loop below indexes three records.
    ASSERT_EQ(r.size(), 3u);
    auto at = [](int frame) { return frame / 60.0; };
    struct Want {
        const char* clip;
        float volume, pitch;
        bool oneShot;
        double start, stop;
    } want[] = {
        {"engine", 0.5f, 1.0f, false, at(10), at(30)},
        {"coin", 0.4f, 1.5f, true, at(16), at(30)},
        {"coin", 0.5f, 1.0f, true, at(60), at(90)},
    };
    // A one-shot's recorded volume is the source's volume times its own scale: 0.5 * 0.8 = 0.4 for
    // the first coin, and plain 0.5 for the second, which passes no scale.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].clip, want[i].clip);
        EXPECT_EQ(r[i].source, "sound1");
        EXPECT_FLOAT_EQ(r[i].volume, want[i].volume);
        EXPECT_FLOAT_EQ(r[i].pitch, want[i].pitch);
        EXPECT_EQ(r[i].oneShot, want[i].oneShot);
        EXPECT_NEAR(r[i].start, want[i].start, 1e-6);
        EXPECT_NEAR(r[i].stop, want[i].stop, 1e-6);
    }
}

TEST_F(AudioTest, DisabledOrInactiveSourcesAreSilent) {
    AudioSource* s = source("off");
    s->clip.ptr = clipOf("x", 1.0f);
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    s->playOneShot(clipOf("y", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(true);
    s->obj().setActive(false);
    s->play();
    EXPECT_FALSE(s->isPlaying());
    // The one record is from the first play(), made while the source was still enabled and active;
    // the refused calls leave none.
    EXPECT_EQ(device.records().size(), 1u);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    // Created inactive, so the clip and playOnAwake can be set before the activation that starts
    // the sound.
    auto* o = e.scene().create("police", nullptr, false);
    auto* s = o->addComponent<AudioSource>();
    s->clip.ptr = clipOf("siren", 1.0f);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, MissingClipLogsOneLineAndPlaysNothing) {
    engine::logtail::setQuiet(true);
    engine::logtail::clear();
    // The cache is shared by the tests of this process. Emptying it makes the scene's load a fresh
    // one, so the second load of the same name below is the one that must stay quiet.
    engine::AudioClip::clearCache();
    engine::loadSceneFile(e.scene(), GAME_TEST_DATA "/audio/missing_clip.json");
    auto* s = e.scene().find("sound1")->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);  // the rest of the object loaded
    auto again = engine::ClipAsset::load("no_such_clip");
    s->play();
    s->playOneShot(again);
    s->playOneShot(engine::ClipAsset{});  // a clip that is not set
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.records().empty());
    int lines = 0;
    for (const auto& l : engine::logtail::lines())
        lines += l.find("no_such_clip") != std::string::npos;
    EXPECT_EQ(lines, 1);
    engine::logtail::setQuiet(false);
}

TEST_F(AudioTest, NullDeviceKeepsTimeButNoRecord) {
    device.setMode(engine::AudioMode::Null);
    AudioSource* s = source("quiet");
    s->playOneShot(clipOf("z", 0.1f));
    EXPECT_TRUE(s->isPlaying());
    // Six frames are the clip's 0.1 s: the end of playback is tracked without any output.
    e.runFrames(6);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.records().empty());
}

}  // namespace

namespace {
// The OpenAL output (on OpenAL's silent back end in the test environment) plays, moves and
// stops voices the same way; without any device the engine falls back to silence.
TEST_F(AudioTest, OpenALOutputPlaysOrFallsBackToSilence) {
    device.setMode(engine::AudioMode::OpenAL);
    auto* lo = e.scene().create("Main Camera");
    lo->addComponent<engine::AudioListener>();
    AudioSource* s = source("moped");
    s->obj().setPosition({3, 0, 4});
    s->spatialBlend = 1;
    s->clip.ptr = clipOf("engine", 0.2f);
    s->loop = true;
    s->play();
    s->playOneShot(clipOf("pop", 0.1f));
    // After 10 frames the 0.1 s one-shot is over, so it is the looping own clip that keeps the
    // source playing.
    e.runFrames(10);
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    // Holds whether OpenAL opened or the engine fell back, so the test passes on machines with and
    // without a sound device.
    EXPECT_NE(device.mode(), engine::AudioMode::Recording);
}
}  // namespace

namespace {

// A volume set out of range (an engine sound following the speed can go far above 1) plays at
// the nearest end of 0..1; a volume that is no number plays silent.
TEST_F(AudioTest, TheVolumePlayedIsClampedToZeroToOne) {
    struct Case {
        float set, played;
    } cases[] = {{3.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}};
    for (auto& c : cases) {
        AudioSource* s = source("High");
        s->volume = c.set;
        s->clip.ptr = clipOf("engine", 0.1f);
        s->play();
        // The frame lets the new voice go through an update before its record is read. Voices of
        // earlier rounds may still be sounding, but back() is the latest one started.
        e.runFrames(1);
        ASSERT_FALSE(device.records().empty());
        EXPECT_FLOAT_EQ(device.records().back().volume, c.played) << c.set;
    }
}

}  // namespace
