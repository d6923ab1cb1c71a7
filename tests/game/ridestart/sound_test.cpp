// The shared effect players on the recording audio device.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ridestart/sound1.h"
#include "game/ridestart/sound5.h"
#include "tests/game/asset_engine.h"

namespace {

using engine::ClipAsset;

// Puts a sound1 player beside an AudioSource on one object and reads what was played from the
// device's records, so no test needs real sound output.
class SoundTest : public game_test::RideTest {
  protected:
    SoundTest() {
        // Set before anything plays, so that the records hold each play from the first one on.
        device().setMode(engine::AudioMode::Recording);
        engine::GameObject* o = e.scene().create("sound1");
        source = o->addComponent<engine::AudioSource>();
        // The source needs a clip of its own because soitakumenpoltto() loops whatever clip the
        // source holds. That is why the loop shows up as "buttonpush" in the records.
        source->clip = ClipAsset::load("buttonpush");
        player = o->addComponent<game::sound1>();
        player->buttonpush = ClipAsset::load("buttonpush");
        player->licenceplate = ClipAsset::load("licenceplate");
        player->tail = ClipAsset::load("tail");
        player->coin = ClipAsset::load("coin");
        player->record = ClipAsset::load("record");
        player->record2 = ClipAsset::load("record2");
        player->record3 = ClipAsset::load("record3");
        player->record4 = ClipAsset::load("record4");
    }
    engine::AudioDevice& device() { return e.system<engine::AudioDevice>(); }
    // Counts finished and running plays alike, since a record stays in the list after its sound
    // ends.
    int plays(const std::string& clip) {
        int n = 0;
        for (auto& r : device().records()) n += r.clip == clip;
        return n;
    }

    engine::AudioSource* source = nullptr;
    game::sound1* player = nullptr;
};

// The odd pitch of 1.7 is there to be undone: the coin must sound at 1.0 whatever the loop had
// set. The order of the two records also matters, first the cut loop and then the one-shot coin.
TEST_F(SoundTest, FullPatternCutsTheLoopAndPlaysAtPitchOne) {
    source->pitch = 1.7f;
    player->soitakumenpoltto();
    e.runFrames(2);
    ASSERT_TRUE(source->loop);
    player->soitacoinii();
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    const auto& recs = device().records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].clip, "buttonpush");
    EXPECT_TRUE(recs[0].loop);
    EXPECT_GE(recs[0].stop, 0.0) << "the looped clip must be cut";
    EXPECT_EQ(recs[1].clip, "coin");
    EXPECT_TRUE(recs[1].oneShot);
}

TEST_F(SoundTest, GuardedEffectAskedEveryStepPlaysThroughOnceAtATime) {
    // Request the number-plate scrape every frame for longer than two plays.
    const float length = player->licenceplate.get()->length();
    ASSERT_GT(length, 0.0f);
    // Two and a half clip lengths in frames, so a clip of one second gives 150 requests: two whole
    // plays and a third under way.
    const int steps = static_cast<int>(2.5f * length * 60);
    for (int i = 0; i < steps; ++i) {
        player->soitalicence();
        e.runFrames(1);
    }
    std::vector<engine::PlayRecord> plate;
    for (auto& r : device().records())
        if (r.clip == "licenceplate") plate.push_back(r);
    ASSERT_GE(plate.size(), 2u);
    // Compares each play with the one before it. The last play may still be running when the
    // requests end, so its stop time is not looked at.
    for (size_t i = 1; i < plate.size(); ++i) {
        ASSERT_GE(plate[i - 1].stop, 0.0);
        EXPECT_GE(plate[i].start, plate[i - 1].stop)
            << "plays " << i - 1 << " and " << i << " overlap";
        EXPECT_NEAR(plate[i - 1].stop - plate[i - 1].start, length, 0.05)
            << "each play runs to its end";
    }
}

// The first request for the tail is dropped, not queued: no play is recorded until it is asked for
// again after the click. The extra 0.1 s makes sure the click has ended.
TEST_F(SoundTest, TailScrapeWaitsForTheClickToEnd) {
    player->soitabuttonpush();
    player->soitatail();
    EXPECT_EQ(plays("tail"), 0);
    e.runSeconds(player->buttonpush.get()->length() + 0.1);
    player->soitatail();
    EXPECT_EQ(plays("tail"), 1);
}

TEST_F(SoundTest, LoopStopsOnRequest) {
    player->soitakumenpoltto();
    EXPECT_TRUE(source->isPlaying());
    player->lopetakumenpoltto();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->loop);
}

// The shares 0.2, 0.2, 0.2 and 0.4 are five equal chances, two of them for record4. With 5000
// draws the spread of a share is below 0.01, so 0.03 leaves ample room, and the fixed seed makes
// the draws repeat.
TEST_F(SoundTest, RecordFanfarePlaysTheFourthTwiceAsOften) {
    e.random().reseed(7);
    const int draws = 5000;
    for (int i = 0; i < draws; ++i) player->soitaennatys();
    std::map<std::string, int> n;
    for (auto& r : device().records()) n[r.clip]++;
    EXPECT_NEAR(n["record4"] / double(draws), 0.4, 0.03);
    for (const char* c : {"record", "record2", "record3"})
        EXPECT_NEAR(n[c] / double(draws), 0.2, 0.03) << c;
}

// The opposite of the coin, which cuts the loop: sound5 plays its clip over a looping source, and
// both the loop flag and the single looped play must remain.
TEST_F(SoundTest, SecondPlayerAddsItsFireOverWhatPlays) {
    engine::GameObject* o = e.scene().create("sound5");
    auto* src = o->addComponent<engine::AudioSource>();
    auto* fire = o->addComponent<game::sound5>();
    fire->fire = ClipAsset::load("fire");
    src->clip = ClipAsset::load("buttonpush");
    src->loop = true;
    src->play();
    fire->soitafire();
    EXPECT_TRUE(src->loop);
    EXPECT_EQ(plays("fire"), 1);
    EXPECT_EQ(plays("buttonpush"), 1);
}

}  // namespace
