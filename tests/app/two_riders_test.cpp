// Two game programs ride a network track together through one moped-rooms (over a Redis of the
// test's own), each headless at the wall clock's pace with its own save folder and name, its
// lobby clicks and ride from a timeline, and what it saw in its report.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/services/support/redis.h"
#include "tests/services/support/rooms.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Every wait is bounded, with room for the sanitizer build on a busy machine.
constexpr auto kRunLimit = std::chrono::seconds(300);

std::string readAll(const fs::path& f) {
    std::stringstream s;
    s << std::ifstream(f).rdbuf();
    return s.str();
}

// One player: a save folder whose platform profile carries the name, a timeline, the program.
struct Rider {
    std::string name;
    fs::path dir;
    pid_t pid = -1;
    int status = -1;

    Rider(std::string n, const fs::path& root, const std::string& timeline) : name(std::move(n)), dir(root / name) {
        fs::create_directories(dir / "save");
        // The garage's platform sign-in names the player after the profile.
        std::ofstream(dir / "save" / "platform_profile.json")
            << json{{"userName", name}, {"userId", "id-" + name}, {"secret", std::string(32, 's')}, {"accepted", true}}
                   .dump();
        std::ofstream(dir / "timeline.json") << timeline;
    }
    void start(const fs::path& settings) {
        pid = ::fork();
        if (pid == 0) {
            std::freopen((dir / "out.txt").c_str(), "w", stdout);
            ::dup2(::fileno(stdout), 2);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl(MOPED_PROGRAM, "moped", "--headless", "--realtime", "--save", (dir / "save").c_str(),
                    "--settings", settings.c_str(), "--input", (dir / "timeline.json").c_str(), "--report",
                    (dir / "report.json").c_str(), nullptr);
            ::_exit(127);
        }
    }
    bool running() {
        if (pid <= 0) return false;
        if (::waitpid(pid, &status, WNOHANG) != pid) return true;
        pid = -1;
        return false;
    }
    void finish(Clock::time_point deadline) {
        while (running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            pid = -1;
        }
    }
    ~Rider() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    json report() const { return json::parse(readAll(dir / "report.json"), nullptr, false); }
    std::string output() const { return readAll(dir / "out.txt"); }
};

// The lobby's flow: from the garage of a first start (which also writes the moped's
// statistics) to the lobby; the first rider makes a room, the second joins any room; both
// mark ready and the first starts. A busy machine can hold the room's answers back for
// seconds, so each click waits for its button (the room's panel shows "Ready" once the join has
// been answered, "Start the ride" once everyone is ready) and the second rider's ride waits for
// its ride's pause button. The second then rides into the "este" obstacle 30 m ahead and
// leaves for the lobby through the pause menu; the first stays on its spot.
constexpr const char* kFirst = R"({"events": [
    {"t": 2.0, "click": "gotoplay", "wait": 60},
    {"t": 2.3, "click": "launch311312", "wait": 60},
    {"t": 4.0, "click": "createroombutton", "wait": 60},
    {"t": 4.3, "click": "createbutton", "wait": 60},
    {"t": 6.0, "click": "readybutton", "wait": 60},
    {"t": 24.0, "click": "startbutton", "wait": 120},
    {"t": 60.0, "end": true}]})";
constexpr const char* kSecond = R"({"events": [
    {"t": 2.0, "click": "gotoplay", "wait": 60},
    {"t": 2.3, "click": "launch311312", "wait": 60},
    {"t": 4.0, "click": "randomroombutton", "wait": 60},
    {"t": 10.0, "click": "readybutton", "wait": 60},
    {"t": 26.0, "axis": "Horizontal", "value": 0, "waitFor": "settingsbutton", "wait": 120},
    {"t": 30.0, "touch": "down", "id": 0, "x": 440, "y": -170},
    {"t": 38.0, "touch": "up", "id": 0, "x": 440, "y": -170},
    {"t": 40.0, "click": "settingsbutton", "wait": 10},
    {"t": 40.5, "click": "togarage", "wait": 10},
    {"t": 46.0, "end": true}]})";

TEST(TwoRiders, OneRoomOneStartEachSeesTheOtherAndHearsTheCrash) {
    const fs::path root = fs::temp_directory_path() / ("two_riders_" + std::to_string(::getpid()));
    fs::create_directories(root);
    {
        servicetest::RedisProcess redis;
        ASSERT_TRUE(redis.ok());
        servicetest::RoomsProcess server(MOPED_ROOMS_BIN,
                                         {{"MOPED_ROOMS_REDIS", redis.address()},
                                          {"MOPED_ROOMS_PEERTIMEOUTMS", "5000"},
                                          {"MOPED_ROOMS_ROOMTTLMS", "5000"}},
                                         root / "rooms.log");
        ASSERT_TRUE(server.ok()) << server.log();
        const fs::path settings = root / "settings.json";
        std::ofstream(settings) << json{{"rooms", {{"mode", "network"}, {"server", server.address()}}}}.dump();

        Rider anna("Anna", root, kFirst), bruno("Bruno", root, kSecond);
        const auto deadline = Clock::now() + kRunLimit;
        anna.start(settings);
        // The second starts once the first one's room is in the shared lobby, so its "any room"
        // finds it however slowly the first program came up.
        bool listed = false;
        while (!listed && anna.running() && Clock::now() < deadline) {
            listed = redis.cli("KEYS moped:room:*").find("moped:room:") != std::string::npos;
            if (!listed) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(listed) << anna.output() << server.log();
        bruno.start(settings);
        anna.finish(deadline);
        bruno.finish(deadline);
        ASSERT_EQ(anna.status, 0) << anna.output();
        ASSERT_EQ(bruno.status, 0) << bruno.output();

        json a = anna.report(), b = bruno.report();
        ASSERT_TRUE(a.is_object() && b.is_object()) << anna.output() << bruno.output();
        SCOPED_TRACE("first: " + a.dump() + "\nsecond: " + b.dump());
        EXPECT_EQ(a["stopped"]["count"], 0);
        EXPECT_EQ(b["stopped"]["count"], 0);
        // One start for both; the second rider's leave loads the lobby once.
        EXPECT_EQ(a["scenesLoaded"], json::array({0, 2, 3}));
        EXPECT_EQ(b["scenesLoaded"], json::array({0, 2, 3, 2}));

        // One moped each, named after its rider; the other's under its nickname.
        const json& mine = a["network"]["mine"];
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0]["name"], "Anna");
        const json& seenByAnna = a["network"]["remoteMopeds"];
        const json& seenByBruno = b["network"]["remoteMopeds"];
        ASSERT_EQ(seenByAnna.size(), 1u);
        ASSERT_EQ(seenByBruno.size(), 1u);
        EXPECT_EQ(seenByAnna[0]["nickname"], "Bruno");
        EXPECT_EQ(seenByBruno[0]["nickname"], "Anna");
        // The standing moped is seen where it stands; the ridden one was followed along the
        // road (it started 30 m before the obstacle and reached it).
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(seenByBruno[0]["position"][k].get<double>(), mine[0]["position"][k].get<double>(), 0.5) << k;
        double facing = 0;  // the two rotations' dot product: +-1 for the same turn
        for (int k = 0; k < 4; ++k)
            facing += seenByBruno[0]["rotation"][k].get<double>() * mine[0]["rotation"][k].get<double>();
        EXPECT_GT(std::abs(facing), 0.99);
        EXPECT_GT(seenByAnna[0]["position"][0].get<double>(), -125.0);
        EXPECT_GT(seenByAnna[0]["updates"].get<int>(), 20);
        // The crash into the obstacle reached the other rider's chat.
        bool heard = false;
        for (const auto& line : a["network"]["chatLines"]) heard |= line == "Bruno: Crashed";
        EXPECT_TRUE(heard);
    }
    fs::remove_all(root);
}

}  // namespace
