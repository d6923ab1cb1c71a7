// A picture taken with --screenshot and no length shows the scene a player sees: the loading
// overlay that covers a scene's first second is gone, the garage's room and moped are lit. The
// garage's windows that work on the moped on the stand leave it in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    // The mean of the picture's red, green and blue, 0..255, over the whole picture or the
    // rectangle [x0, x1) x [y0, y1) of it, y counted down from the top as in the file.
    double brightness(int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20) {
        std::ifstream in(dir / "shot.png", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto t = engine::decodePng(bytes);
        if (!t) return -1;
        double sum = 0;
        long n = 0;
        const auto& px = t->pixels();
        for (int y = std::max(y0, 0); y < std::min(y1, t->height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, t->width()); ++x, ++n) {
                const size_t row = static_cast<size_t>(t->height() - 1 - y);  // stored bottom-up
                const size_t i = (row * t->width() + x) * 4;
                sum += px[i] + px[i + 1] + px[i + 2];
            }
        return n ? sum / (3.0 * static_cast<double>(n)) : -1;
    }
    // A timeline of clicks for --input: {time, object name} pairs.
    std::string clicks(const std::vector<std::pair<double, std::string>>& list) {
        std::ofstream f(dir / "input.json");
        f << "{\"events\": [";
        for (size_t k = 0; k < list.size(); ++k)
            f << (k ? ", " : "") << "{\"t\": " << list[k].first << ", \"click\": \""
              << list[k].second << "\"}";
        f << "]}";
        return "--input " + (dir / "input.json").string();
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

// Where the moped on the stand shows in the garage's 640 x 360 picture (small pictures are
// quick to draw).
constexpr int kStand[4] = {270, 190, 390, 280};
constexpr const char* kGarage = "--scene 0 --size 640x360 --frames 300 ";

struct StandWindow {
    const char* name;
    std::vector<std::pair<double, std::string>> clicks;
};

TEST_F(Screenshot, WindowsThatWorkOnTheMopedLeaveTheStandInSight) {
    // A garage started once has a moped in use, so its parts, tuning and shop buttons work.
    std::string out = shoot("--frames 120");
    if (status != 0 && out.find("nothing could draw it") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing here";
    ASSERT_EQ(status, 0) << out;
    out = shoot(kGarage);
    ASSERT_EQ(status, 0) << out;
    const double open = brightness(kStand[0], kStand[1], kStand[2], kStand[3]);
    ASSERT_GT(open, 40) << "the stand is lit with no window open";

    const std::vector<StandWindow> windows = {
        {"bike shop", {{1.5, "alamenu2"}}},
        {"fine tuning over the fitting page", {{1.5, "openupgradesmenu"},
                                               {3.0, "finetuningbutton"}}},
        {"levers beside the stand", {{1.5, "openupgradesmenu"}, {3.0, "leversbutton"}}},
    };
    for (const StandWindow& w : windows) {
        out = shoot(kGarage + clicks(w.clicks));
        ASSERT_EQ(status, 0) << w.name << "\n" << out;
        // A full dark sheet (or two stacked) leaves a tenth of the light; the stand keeps most.
        EXPECT_GT(brightness(kStand[0], kStand[1], kStand[2], kStand[3]), 0.55 * open) << w.name;
    }
}

}  // namespace
