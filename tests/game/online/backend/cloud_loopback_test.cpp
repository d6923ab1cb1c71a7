// The cloud save and restore against moped-backend on loopback, over a Redis of its own: coins
// saved on one install come back on a second install that signs in with the same platform
// profile but keeps its own preferences store.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "services/backend/client/Identity.h"
#include "services/backend/common/seed.h"
#include "services/backend/server/BackendServer.h"
#include "services/platform/Platform.h"
#include "tests/game/asset_engine.h"
#include "tests/game/online/backend/backend_fixture.h"
#include "tests/services/support/loopback.h"
#include "tests/services/support/redis.h"

namespace {

namespace fs = std::filesystem;

// One install of the game: its own save folder (preferences store and platform profile), the
// bare backend scene, the network backend and the platform signing in at the server.
struct Install {
    std::unique_ptr<engine::Engine> e;
    game::playfaboma* pf = nullptr;
    game::LeaderboardManager* manager = nullptr;

    Install(const fs::path& save, int port) {
        e = std::make_unique<engine::Engine>(game_test::assetConfig(save));
        services::Settings s;
        s.set("backend.mode", "network");
        s.set("backend.url", "https://127.0.0.1:" + std::to_string(port));
        s.set("http.caFile", servicetest::pki().caFile.string());
        s.set("platform.mode", "network");
        s.set("platform.prompt", "accept");
        services::Services::of(*e).configure(s);
        auto& scene = e->scene();
        scene.create("Canvas");
        pf = scene.create("playfab")->addComponent<game::playfaboma>();
        manager = scene.create("rankingbutton")->addComponent<game::LeaderboardManager>();
        e->prefs().setString("myname", "Tester");
        e->prefs().setInt("newplayergarages", 1);
        e->runFrames(1);
    }
    // Frames with short sleeps (the answers come from other threads) until done or 20 s.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            e->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool signIn() {
        services::Services::of(*e).platform().activate();
        manager->kirjaaennenostoo();
        return until([&] { return manager->email.size() >= 4; });
    }
};

TEST(CloudOnLoopback, CoinsSavedOnOneInstallAreRestoredOnAnother) {
    engine::logtail::setQuiet(true);
    servicetest::RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    services::server::ServerConfig c;
    c.port = 0;
    c.certFile = servicetest::pki().certFile.string();
    c.keyFile = servicetest::pki().keyFile.string();
    c.redis = services::server::RedisAddress::parse(redis.address());
    c.hmacKey = "cloud-loopback-test-key";
    c.workers = 2;
    c.seed = services::backend::standardSeed();
    services::server::BackendServer server(c);
    std::string why;
    ASSERT_GT(server.start(&why), 0) << why;

    const fs::path root = fs::temp_directory_path() / ("cloud_loopback_" + std::to_string(::getpid()));
    const fs::path saveA = root / "a", saveB = root / "b";
    fs::create_directories(saveA);
    fs::create_directories(saveB);
    std::ofstream(saveA / "platform_profile.json")
        << R"({"userName": "Rider", "userId": "cloud-loopback-1", "secret": ")"
        << std::string(32, 'c') << R"(", "accepted": true})";
    fs::copy_file(saveA / "platform_profile.json", saveB / "platform_profile.json");

    std::string secretA;
    {
        Install a(saveA, server.port());
        ASSERT_TRUE(a.signIn());
        a.e->prefs().setInt("coins", 12345);
        engine::logtail::clear();
        a.pf->reggausfabiinjatallennus();
        ASSERT_TRUE(a.until([] { return engine::logtail::contains("Successfully updated user data"); }));
        secretA = services::installSecret(a.e->prefs());
    }

    Install b(saveB, server.port());
    engine::Prefs& p = b.e->prefs();
    p.setInt("coins", 5);
    for (int m = 0; m < 32; ++m) p.setInt("unlocked" + std::to_string(m), 1);
    for (int t = 1; t < 12; ++t) p.setInt("unlockedmaa" + std::to_string(t), 1);
    ASSERT_TRUE(b.signIn());
    b.pf->loginfabiinjalataus();
    ASSERT_TRUE(b.until([&] { return b.e->scene().buildIndex() == 0; })) << "the garage reloads";
    EXPECT_EQ(p.getInt("coins"), 12345);
    for (int m = 0; m < 32; ++m)
        EXPECT_EQ(p.getInt("unlocked" + std::to_string(m)), m >= 1 && m <= 17 ? 0 : 1) << m;
    for (int t = 1; t < 12; ++t)
        EXPECT_EQ(p.getInt("unlockedmaa" + std::to_string(t)), t <= 9 ? 0 : 1) << t;
    // Two installs, one platform account: the second keeps its own install identity.
    EXPECT_NE(services::installSecret(p), secretA);
    fs::remove_all(root);
    engine::logtail::setQuiet(false);
}

}  // namespace
