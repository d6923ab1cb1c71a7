// The wheelie board's chain once against moped-backend on loopback, over a Redis of its own:
// the same calls, the same hundred rows as on the embedded backend.
#include <chrono>
#include <thread>

#include "game/online/backend/rankbuttoniaa.h"
#include "services/backend/common/seed.h"
#include "services/backend/server/BackendServer.h"
#include "tests/game/online/backend/backend_fixture.h"
#include "tests/services/support/loopback.h"
#include "tests/services/support/redis.h"

namespace {

// Runs a whole client and server in one process: a Redis of its own, the server over it with the
// standard seed, and an engine whose settings point at that server over HTTPS. The order matters,
// since each stage needs the one before: Redis must answer before the server starts, and the
// server must run before its port can go into the URL.
TEST(BoardsOnLoopback, TheWheelieBoardChainAgainstMopedBackend) {
    engine::logtail::setQuiet(true);
    static servicetest::RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    // Starts from an empty store, so the rows counted below come from the seed.
    redis.cli("FLUSHALL");
    services::server::ServerConfig c;
    // Port 0 lets the system pick a free port; the real one is read back from server.port() once
    // the server has started.
    c.port = 0;
    c.certFile = servicetest::pki().certFile.string();
    c.keyFile = servicetest::pki().keyFile.string();
    c.redis = services::server::RedisAddress::parse(redis.address());
    c.workers = 2;
    c.seed = services::backend::standardSeed();
    services::server::BackendServer server(c);
    std::string why;
    ASSERT_GT(server.start(&why), 0) << why;

    engine::Engine e{game_test::assetConfig()};
    services::Settings settings;
    settings.set("backend.mode", "network");
    settings.set("backend.url", "https://127.0.0.1:" + std::to_string(server.port()));
    settings.set("http.caFile", servicetest::pki().caFile.string());
    services::Services::of(e).configure(settings);

    engine::Scene& s = e.scene();
    engine::GameObject* canvas = s.create("Canvas");
    engine::GameObject* list = s.create("rankingcontent", canvas);
    auto* pf = s.create("playfab")->addComponent<game::playfaboma>();
    pf->loading = {"loading"};
    pf->rankbutton = {"rankbutton"};
    pf->rankingcontent = list;
    e.prefs().setString("myname", "Loopback Rider");
    e.runFrames(1);

    pf->loginfabiinjalatausldeader2();
    // Checked before any frame has run, so the popup must go up within the call itself and not
    // with the first answer.
    ASSERT_EQ(s.findAllWithTag("loading").size(), 1u);
    // The answers come over a real socket in real time, so the wait is bounded by the wall clock
    // and not by a count of frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Adds 1 for each child that carries the row component, so other children of the list do not
    // count.
    auto rows = [&] {
        int n = 0;
        for (auto* r : list->children()) n += r->getComponent<game::rankbuttoniaa>() != nullptr;
        return n;
    };
    while (rows() == 0 && std::chrono::steady_clock::now() < until) {
        e.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One frame more after the rows appear, because an object that has been destroyed can still be
    // found by its tag for a while.
    e.frame();
    EXPECT_EQ(rows(), 100);
    EXPECT_TRUE(s.findAllWithTag("loading").empty());
    const std::string first = list->child(0)->child(0)->getComponent<engine::Text>()->text;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // the row must begin with rank 1.
    EXPECT_EQ(first.rfind("1   ", 0), 0u);
    EXPECT_NE(first.find(" M."), std::string::npos);
    engine::logtail::setQuiet(false);
}

}  // namespace
