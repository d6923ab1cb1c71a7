// moped-backend against what it is sent and where it reads: numbers past their range in a
// request are refused as malformed; board reads go to the replica except right after the
// reader's own post, which it must see.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "services/backend/client/NetworkBackend.h"
#include "services/backend/server/BackendServer.h"
#include "services/http/CurlHttp.h"
#include "tests/services/support/backend_driver.h"
#include "tests/services/support/redis.h"

namespace {

using namespace servicetest;
using nlohmann::json;

class ServerInput : public ::testing::Test {
  protected:
    ServerInput() : engine_(testEngineConfig()) {
        clock().set(engine::Clock::fromCivil(2027, 3, 10, 12, 0, 0));
    }

    // A server over primary, board reads from replica when given.
    void start(const RedisProcess& primary, const RedisProcess* replica = nullptr) {
        services::server::ServerConfig c;
        c.port = 0;
        c.certFile = pki().certFile.string();
        c.keyFile = pki().keyFile.string();
        c.redis = services::server::RedisAddress::parse(primary.address());
        if (replica) c.redisReplica = services::server::RedisAddress::parse(replica->address());
        c.sessionTtlSeconds = 3600;
        c.hmacKey = "test-platform-key";
        c.workers = 2;
        engine::Clock* testClock = &clock();
        c.clock = [testClock] { return testClock->utcNow(); };
        server_ = std::make_unique<services::server::BackendServer>(c);
        std::string why;
        ASSERT_GT(server_->start(&why), 0) << why;
        services::CurlHttpConfig hc;
        hc.caFile = pki().caFile.string();
        http_ = std::make_unique<services::CurlHttp>(queue(), hc);
    }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(server_->port()); }
    engine::Clock& clock() { return engine_.system<engine::Clock>(); }
    engine::Completions& queue() { return engine_.system<engine::Completions>(); }

    // One raw POST; the answer's status and body.
    services::HttpResponse post(const std::string& path, const json& body,
                                const std::string& ticket = {}) {
        services::HttpCall call;
        call.method = "POST";
        call.url = base() + path;
        call.body = body.dump();
        call.headers.push_back({"Content-Type", "application/json"});
        if (!ticket.empty()) call.headers.push_back({"X-Session", ticket});
        services::HttpResponse got;
        auto req = http_->send(call, {}, [&](const services::HttpResponse& r) { got = r; });
        EXPECT_TRUE(runUntil(engine_, [&] { return req->done(); }));
        return got;
    }
    // A player of its own: logged in, with a driver over the network client.
    struct Player {
        std::unique_ptr<services::NetworkBackend> backend;
        std::unique_ptr<BackendDriver> driver;
        std::string id;
    };
    Player player(const std::string& secret) {
        Player p;
        p.backend = std::make_unique<services::NetworkBackend>(queue(), *http_, base());
        p.driver = std::make_unique<BackendDriver>(engine_, *p.backend);
        auto a = p.driver->login(secret);
        EXPECT_TRUE(a.ok()) << a.message();
        if (a.ok()) p.id = a.value->playerId;
        return p;
    }
    static bool onBoard(const services::Board& b, const std::string& id) {
        for (auto& e : b.entries)
            if (e.playerId == id) return true;
        return false;
    }

    engine::Engine engine_;
    std::unique_ptr<services::server::BackendServer> server_;
    std::unique_ptr<services::CurlHttp> http_;
};

TEST_F(ServerInput, NumbersPastTheirRangeAreMalformedRequests) {
    RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    start(redis);
    auto login = post("/v1/login", {{"title", "M0PED"}, {"customId", "numbers"}, {"create", true}});
    ASSERT_EQ(login.status, 200) << login.body;
    const std::string ticket = json::parse(login.body).at("ticket").get<std::string>();
    struct Case {
        const char* path;
        json body;
    };
    const Case wild[] = {
        {"/v1/statistics", {{"statistics", json::array({json::array({"vantorix6", 1e300})})}}},
        {"/v1/statistics", {{"statistics", json::array({json::array({"vantorix6", 3e9})})}}},
        {"/v1/board", {{"statistic", "vantorix6"}, {"maxRows", 1e300}}},
        {"/v1/board", {{"statistic", "vantorix6"}, {"maxRows", 10}, {"start", -1e20}}},
    };
    for (const Case& c : wild) {
        auto r = post(c.path, c.body, ticket);
        EXPECT_EQ(r.status, 400) << c.body.dump();
        EXPECT_NE(r.body.find("malformed request"), std::string::npos) << r.body;
    }
    // The same calls within range still work.
    EXPECT_EQ(post("/v1/statistics",
                   {{"statistics", json::array({json::array({"vantorix6", 1234.0})})}}, ticket)
                  .status,
              200);
    EXPECT_EQ(post("/v1/board", {{"statistic", "vantorix6"}, {"maxRows", 10}}, ticket).status, 200);
}

TEST_F(ServerInput, BoardsReadTheReplicaButAPlayerSeesItsOwnPost) {
    RedisProcess primary;
    ASSERT_TRUE(primary.ok());
    RedisProcess replica({"--replicaof", "127.0.0.1", std::to_string(primary.port())});
    ASSERT_TRUE(replica.ok());
    start(primary, &replica);
    Player a = player("replica-a"), b = player("replica-b");
    ASSERT_FALSE(a.id.empty());
    ASSERT_FALSE(b.id.empty());
    // Let the replica catch up with both logins, then cut it off: from here on it holds the
    // board as it stood, so a read that reaches it shows no later post.
    ASSERT_TRUE(runUntil(engine_, [&] {
        return replica.cli("INFO replication").find("master_link_status:up") != std::string::npos &&
               replica.cli("DBSIZE") == primary.cli("DBSIZE");
    }));
    replica.cli("REPLICAOF NO ONE");

    ASSERT_TRUE(a.driver->post({{"stuntareacoins", 40000}}).ok());
    auto own = a.driver->top("stuntareacoins", 0, 100);
    ASSERT_TRUE(own.ok());
    EXPECT_TRUE(onBoard(*own.value, a.id)) << "right after a post the poster reads the primary";
    auto other = b.driver->top("stuntareacoins", 0, 100);
    ASSERT_TRUE(other.ok());
    EXPECT_FALSE(onBoard(*other.value, a.id)) << "another player reads the replica";
    clock().set(clock().utcNow() + 11);
    auto later = a.driver->top("stuntareacoins", 0, 100);
    ASSERT_TRUE(later.ok());
    EXPECT_FALSE(onBoard(*later.value, a.id)) << "past its post's window the poster reads the replica";
}

}  // namespace
