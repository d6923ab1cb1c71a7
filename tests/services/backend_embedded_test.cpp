// The embedded backend's own promises: its failures, its call log, its file, and the install
// secret it is logged in with.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "engine/prefs/prefs.h"
#include "services/backend/client/EmbeddedBackend.h"
#include "services/backend/client/Identity.h"
#include "tests/services/support/backend_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace servicetest;

// Drives the embedded backend in-process on a real engine, checking what callers see when calls
// fail, what the call log records and what a database file keeps, and separately how the install
// secret is made. Tests build backends with make(), with no file unless they pass one, then log in
// through a BackendDriver before posting or reading boards. Backends are locals of the test body,
// so they are gone before the fixture's engine, whose completions and clock they were given. The
// directory is named by process id, so parallel test processes don't delete each other's files.
struct EmbeddedBoards : ::testing::Test {
    engine::Engine engine_{testEngineConfig()};
    fs::path dir = fs::temp_directory_path() / ("embedded_boards_" + std::to_string(::getpid()));
    EmbeddedBoards() { fs::create_directories(dir); }
    ~EmbeddedBoards() override { fs::remove_all(dir); }
    std::unique_ptr<services::EmbeddedBackend> make(services::Faults f = {}, fs::path file = {}) {
        services::EmbeddedBackendConfig c;
        c.faults = f;
        c.file = file;
        return std::make_unique<services::EmbeddedBackend>(
            engine_.system<engine::Completions>(), engine_.system<engine::Clock>(), c);
    }
};

TEST_F(EmbeddedBoards, InjectedFailuresEndEachCallWithItsErrorOnly) {
    auto b = make();
    BackendDriver d(engine_, *b);
    ASSERT_TRUE(d.login("fault-secret").ok());
    // Set after the login, so the session exists and only the named call fails; the board read
    // below still succeeds.
    b->faults().failCall = "updateStatistics";
    auto failed = d.post({{"vantorix6", 5}});
    EXPECT_EQ(failed.message(), "injected failure");
    EXPECT_FALSE(failed.error->report.empty());
    EXPECT_TRUE(d.top("vantorix6", 0, 5).ok());
    // Clears failCall too, so each fault is tested alone.
    b->faults() = {};
    b->faults().offline = true;
    EXPECT_EQ(d.top("vantorix6", 0, 5).message(), "offline");
    b->faults() = {};
    b->faults().latencyFrames = 30;
    int64_t start = engine_.time().frameCount;
    EXPECT_TRUE(d.top("vantorix6", 0, 5).ok());
    // 30 frames of latency plus at least one more before the caller has its answer.
    EXPECT_GE(engine_.time().frameCount - start, 31);
    std::vector<std::string> names;
    for (auto& c : b->calls()) names.push_back(c.name);
    // Failed calls are logged too: the three board reads are the one after the failed post, the
    // offline one and the delayed one.
    EXPECT_EQ(names, (std::vector<std::string>{"loginWithCustomId", "updateStatistics",
                                               "getLeaderboard", "getLeaderboard",
                                               "getLeaderboard"}));
    EXPECT_EQ(b->calls()[1].detail, "vantorix6");
    for (auto& c : b->calls()) EXPECT_EQ(c.detail.find("fault-secret"), std::string::npos);
}

TEST_F(EmbeddedBoards, BoardsOutliveARestartInTheirFile) {
    std::string pid;
    {
        // The inner scope destroys the first backend before the second opens the same file, so
        // only the file can carry the player and score across.
        auto b = make({}, dir / "backend.sqlite");
        BackendDriver d(engine_, *b);
        pid = d.login("restart-secret").value->playerId;
        ASSERT_TRUE(d.post({{"vantorix6", 1234567}}).ok());
    }
    auto b = make({}, dir / "backend.sqlite");
    BackendDriver d(engine_, *b);
    EXPECT_EQ(d.login("restart-secret").value->playerId, pid);
    auto top = d.top("vantorix6", 0, 1);
    EXPECT_EQ(top.value->entries.at(0).playerId, pid);
    EXPECT_EQ(top.value->entries.at(0).value, 1234567);
}

TEST_F(EmbeddedBoards, InstallSecretIsMadeOnceFromTheSystemRandomAndNotTheGames) {
    engine::Prefs prefs;
    std::string s = services::installSecret(prefs);
    // 32 hex digits hold 128 bits.
    EXPECT_EQ(s.size(), 32u);
    EXPECT_EQ(s.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(services::installSecret(prefs), s);
    engine::Prefs other;  // another install (the game's random is seeded alike in both)
    EXPECT_NE(services::installSecret(other), s);
    // This value has the wrong length, 8, and letters outside hex; a stored value like it must not
    // be handed back.
    prefs.setString(services::kInstallSecretKey, "tampered");
    EXPECT_NE(services::installSecret(prefs), "tampered");
}

}  // namespace
