// A picture taken with --screenshot and no length shows the scene a player sees: the loading
// overlay that covers a scene's first second is gone, the garage's room and moped are lit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "screenshot-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game for one picture; returns what it printed.
    std::string shoot(const std::string& options) {
        std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + MOPED_PROGRAM + " --screenshot " +
                          (dir / "shot.png").string() + " --save " + (dir / "save").string() +
                          " " + options + " > " + (dir / "out.txt").string() + " 2>&1";
        status = std::system(cmd.c_str());
        std::stringstream s;
        s << std::ifstream(dir / "out.txt").rdbuf();
        return s.str();
    }
    // The mean of the picture's red, green and blue, 0..255.
    double brightness() {
        std::ifstream in(dir / "shot.png", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto t = engine::decodePng(bytes);
        if (!t) return -1;
        double sum = 0;
        const auto& px = t->pixels();
        for (size_t i = 0; i + 3 < px.size(); i += 4) sum += px[i] + px[i + 1] + px[i + 2];
        return sum / (3.0 * static_cast<double>(px.size() / 4));
    }
    fs::path dir;
    int status = -1;
};

TEST_F(Screenshot, TheDefaultWaitsForTheLoadingOverlayToLeave) {
    std::string out = shoot("--scene 0");
    if (status != 0 && out.find("nothing could draw it") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing here";
    ASSERT_EQ(status, 0) << out;
    // The overlay darkens the whole screen to about a twentieth of white.
    EXPECT_GT(brightness(), 60) << out;
    // Taken soon after: a scene that loads does not run the picture's cap of 20 s.
    EXPECT_NE(out.find("\"garage\""), std::string::npos) << out;
    EXPECT_EQ(out.find(" 1200 frames"), std::string::npos) << out;

    // A length given is kept: ten frames still show the overlay.
    out = shoot("--scene 0 --frames 10");
    ASSERT_EQ(status, 0) << out;
    EXPECT_LT(brightness(), 40) << out;
}

}  // namespace
