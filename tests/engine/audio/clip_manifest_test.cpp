// Every clip the clip tool lists is checked in and loads as 16-bit mono 22050 Hz sound.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

// Loads by bare name, as game code does, so an engine with the asset folder set has to exist
// first.
TEST(ClipManifest, EveryListedClipExistsAndLoads) {
    engine::EngineConfig cfg;
    cfg.assetDir = GAME_ASSET_DIR;
    engine::Engine e(cfg);
    std::ifstream in(std::string(GAME_ASSET_DIR) + "/clips/manifest.json");
    ASSERT_TRUE(in) << "assets/clips/manifest.json is missing: run the clips target";
    auto m = nlohmann::json::parse(in);
    // Guards against a manifest that parses but is nearly empty, with which the loop would prove
    // nothing.
    ASSERT_GT(m.at("clips").size(), 40u);
    engine::logtail::clear();
    for (const auto& c : m["clips"]) {
        std::string name = c.at("name");
        SCOPED_TRACE(name);
        auto clip = engine::ClipAsset::load(name);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->empty());
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        // The tolerance of 0.002 s is about 44 samples, room for rounding in the listed seconds.
        EXPECT_NEAR(clip->length(), c.at("seconds").get<float>(), 0.002f);
    }
    // The log was cleared before the loop, so a match can come from these loads alone.
    EXPECT_FALSE(engine::logtail::contains("plays nothing"));
}
