// A save folder that takes no writes is told to the player once, on screen, for a few seconds.
#include <stdlib.h>

#include <fstream>

#include "engine/prefs/prefs.h"
#include "engine/render/SaveNotice.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

// Overlay quads the frame drew: the notice draws a bar and its letters, nothing else does here.
size_t overlayQuads(engine::Renderer& r) {
    return r.lastDrawList().overlay.size();
}

TEST(SaveNotice, ShownOnceForAFewSecondsWhenTheSaveFolderTakesNoWrites) {
    engine::logtail::clear();
    engine::logtail::setQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "notice-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    std::ofstream(dir / "plainfile") << "x";  // a file where the save folder should be
    {
        engine::EngineConfig cfg = config();
        cfg.saveDir = dir / "plainfile" / "save";
        engine::Engine e(cfg);
        auto& r = e.system<engine::Renderer>();
        r.keepCounting(true);
        ASSERT_TRUE(e.prefs().savingFails());
        e.runFrames(1);
        EXPECT_TRUE(r.saveNotice().showing());
        EXPECT_GT(overlayQuads(r), std::string(engine::SaveNotice::kText).size() / 2);
        e.runFrames(engine::SaveNotice::kFrames);
        EXPECT_FALSE(r.saveNotice().showing());
        EXPECT_EQ(overlayQuads(r), 0u);
        e.runFrames(engine::Prefs::kRetryCommits * 2);  // still failing: not told again
        EXPECT_EQ(overlayQuads(r), 0u);
        EXPECT_TRUE(engine::logtail::contains("progress is not being saved"));
    }
    engine::logtail::setQuiet(false);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, NoNoticeWhileSavingWorksOrNoSaveFolderIsSet) {
    e->runFrames(3);
    EXPECT_FALSE(r->saveNotice().showing());
    EXPECT_EQ(overlayQuads(*r), 0u);
}

}  // namespace
}  // namespace rendertest
