// The game program plays a timeline from --input and writes what the ride did to --report:
// from the garage into the ride of scene 1, the throttle held five seconds rides the moped
// forward.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Starts the program through the shell as a separate process and judges it by its exit status, its
// JSON report and its printed text. Each test gets its own temporary folder, which holds the
// timeline, save folder, report and output. A run blocks until the program has ended, so the files
// can be read straight after it.
struct Outcome {
    int status = -1;
    nlohmann::json report;
};

class ScriptedRide : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "scripted-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the writable buffer of a named
        // string.
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome run(const std::string& timeline, const std::string& scene = "1") {
        // The unnamed stream closes at the end of this statement, so the timeline is fully on disk
        // before the program opens it.
        std::ofstream(dir / "ride.json") << timeline;
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                          MOPED_PROGRAM + " --headless --scene " + scene + " --save " + (dir / "save").string() +
                          " --input " + (dir / "ride.json").string() + " --report " +
                          (dir / "report.json").string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
        Outcome r;
        r.status = std::system(cmd.c_str());
        std::ifstream in(dir / "report.json");
        // With exceptions off, malformed text gives a discarded value instead of a throw; a report
        // that was never written leaves the field null. Neither passes is_object().
        if (in) r.report = nlohmann::json::parse(in, nullptr, false);
        return r;
    }
    // Shows the latest run only, because the shell's ">" empties the file each time.
    std::string output() {
        std::stringstream s;
        s << std::ifstream(dir / "out.txt").rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(ScriptedRide, ThrottleHeldFiveSecondsRidesTheMopedForward) {
    // A first start in the garage writes the moped's statistics and picks the throttle button
    // ("control1" of the ride's canvas).
    Outcome r = run(R"({"events": [
        {"t": 2.0, "click": "gotoplay"},
        {"t": 2.3, "click": "launch311311"},
        {"t": 5.5, "touch": "down", "id": 0, "x": 440, "y": -170},
        {"t": 10.5, "axis": "Vertical", "value": 0},
        {"t": 10.5, "touch": "up", "id": 0, "x": 440, "y": -170},
        {"t": 11.0, "end": true}]})",
                    "0");
    ASSERT_EQ(r.status, 0) << output();
    ASSERT_TRUE(r.report.is_object()) << output();
    const auto& rep = r.report;
    EXPECT_EQ(rep["scene"], "touchuus1");
    EXPECT_EQ(rep["buildIndex"], 1);
    EXPECT_NEAR(rep["gameSeconds"].get<double>(), 11.0, 0.05);
    // All six events count as played, the closing "end" among them.
    EXPECT_EQ(rep["input"]["played"], 6);
    ASSERT_TRUE(rep["moped"]["found"].get<bool>());
    EXPECT_GT(rep["moped"]["distance"].get<double>(), 10.0);
    EXPECT_GT(rep["moped"]["speed"].get<double>(), 2.0);
    EXPECT_TRUE(rep["wallet"]["coins"].is_number_integer());
    for (const char* k : {"myrecord", "myrecord2", "hyppyennatys"})
        EXPECT_TRUE(rep["records"][k].is_number()) << k;
    EXPECT_TRUE(rep["stopped"]["count"].is_number_integer());
    EXPECT_LE(rep["stopped"]["first"].size(), 10u);
}

// Starts directly in scene 1, the default of run(). The timeline is a bare array here, a form
// taken as well as the object with "events".
TEST_F(ScriptedRide, WithoutInputTheMopedStandsAndAMissingButtonCountsAsStopped) {
    Outcome r = run(R"([{"t": 1.0, "click": "no such button"}, {"t": 3.0, "end": true}])");
    ASSERT_EQ(r.status, 0) << output();
    // Only the drop onto the wheels at the spawn.
    EXPECT_LT(r.report["moped"]["distance"].get<double>(), 2.0);
    EXPECT_GE(r.report["stopped"]["count"].get<int>(), 1);
    bool named = false;
    for (const auto& line : r.report["stopped"]["first"])
        named = named || line.get<std::string>().find("no such button") != std::string::npos;
    EXPECT_TRUE(named);
}

// The events are numbered from 1 in the messages. In the fourth timeline the bad event comes after
// an "end" at 1 s and is still refused, so the whole list is checked before playing.
TEST_F(ScriptedRide, AnEventItDoesNotUnderstandStopsTheRunBeforeItStarts) {
    struct Case {
        const char* timeline;
        const char* says;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"({"events": [{"t": -1, "end": true}]})", "event 1"},
        {R"([{"t": 1, "axis": "Vertical", "value": 3}])", "from -1 to 1"},
        {R"([{"t": 1, "end": true}, {"t": 2, "jump": 1}])", "event 2"},
        {R"([{"t": 1, "touch": "down", "x": 0}])", "canvas coordinates"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.timeline);
        EXPECT_NE(r.status, 0) << c.timeline;
        EXPECT_NE(output().find(c.says), std::string::npos) << c.timeline << "\n" << output();
        // The cases share one folder, so this also relies on no earlier case having left a report.
        EXPECT_FALSE(fs::exists(dir / "report.json")) << c.timeline;
    }
}

}  // namespace
