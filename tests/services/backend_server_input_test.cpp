// moped-backend against what it is sent and where it reads: numbers past their range in a
// request are refused as malformed; board reads go to the replica except right after the
// reader's own post, which it must see; a store written before the boards kept their own copy
// of the profile fields answers as it did.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "services/backend/client/NetworkBackend.h"
#include "services/backend/common/rules.h"
#include "services/backend/server/BackendServer.h"
#include "services/backend/server/Redis.h"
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
    // A first read keeps its answer and says how deep answers of the board reach. Let the
    // replica catch up with it, then cut it off: from here on it holds the board as it stood,
    // so a read that reaches it shows no later post.
    ASSERT_TRUE(b.driver->top("stuntareacoins", 0, 100).ok());
    ASSERT_TRUE(runUntil(engine_, [&] {
        return replica.cli("INFO replication").find("master_link_status:up") != std::string::npos &&
               replica.cli("DBSIZE") == primary.cli("DBSIZE");
    }));
    replica.cli("REPLICAOF NO ONE");

    ASSERT_TRUE(a.driver->post({{"stuntareacoins", 40000}}).ok());
    auto own = a.driver->top("stuntareacoins", 0, 100);
    ASSERT_TRUE(own.ok());
    EXPECT_TRUE(onBoard(*own.value, a.id)) << "right after a post the poster reads the primary";
    for (int rows : {100, 99}) {
        auto other = b.driver->top("stuntareacoins", 0, rows);
        ASSERT_TRUE(other.ok());
        EXPECT_FALSE(onBoard(*other.value, a.id)) << "another player reads the replica, " << rows << " rows";
    }
    clock().set(clock().utcNow() + 11);
    auto later = a.driver->top("stuntareacoins", 0, 98);
    ASSERT_TRUE(later.ok());
    EXPECT_FALSE(onBoard(*later.value, a.id)) << "past its post's window the poster reads the replica";
    // A replica that does not show how deep kept answers reach may lack posts that were not
    // told to bump the board: its rows are not used for an answer that would be kept.
    replica.cli("DEL '{M0PED:board:stuntareacoins:all}:d'");
    auto unsure = b.driver->top("stuntareacoins", 0, 97);
    ASSERT_TRUE(unsure.ok());
    EXPECT_TRUE(onBoard(*unsure.value, a.id)) << "the rows come from the primary";
}

// Accounts, secrets and a board as a server that read each row's account hash left them: no
// copy of the profile fields. The board answers byte for byte what that server answered, copies
// the rows in as it reads them, and the old players log in and rename as before.
TEST_F(ServerInput, AStoreFromBeforeTheProfileCopyAnswersAsItDid) {
    RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    {
        services::server::Redis r(services::server::RedisAddress::parse(redis.address()), false);
        const auto* stat = services::backend::findStatistic("vantorix6");
        auto score = [&](int v) { return std::to_string(services::backend::boardScore(v, *stat, 0)); };
        for (const auto& reply : r.pipeline({
                 {"HSET", "M0PED:acct:old1", "name", "Vanha \"V\"", "lastLogin", "1700000000.500000",
                  "hasLoc", "1", "continent", "EU", "country", "FI"},
                 {"HSET", "M0PED:acct:old2", "lastLogin", "1700000100.000000", "hasLoc", "0"},
                 {"HSET", "M0PED:acct:old3", "name", "Kolmas", "lastLogin", "1700000200.000000",
                  "hasLoc", "1", "continent", "AS"},
                 {"SET", "M0PED:secret:" + services::backend::sha256Hex("old-install-secret"), "old1"},
                 {"ZADD", "M0PED:board:vantorix6:all", score(300), "old1", score(200), "old2",
                  score(100), "old3", score(50), "gone"},
             }))
            ASSERT_FALSE(reply.isError()) << reply.str;
    }
    start(redis);
    auto login = post("/v1/login", {{"title", "M0PED"}, {"customId", "reader"}, {"create", true}});
    ASSERT_EQ(login.status, 200) << login.body;
    const std::string reader = json::parse(login.body).at("ticket").get<std::string>();
    const json ask{{"statistic", "vantorix6"}, {"maxRows", 10},
                   {"fields", {{"displayName", true}, {"lastLogin", true}, {"locations", true}}}};
    // What the server that read account hashes wrote: its answer tree, dumped.
    auto row = [](int position, const char* id, int value) {
        return json{{"position", position}, {"playerId", id}, {"value", value}};
    };
    json entries = json::array({row(0, "old1", 300), row(1, "old2", 200), row(2, "old3", 100), row(3, "gone", 50)});
    entries[0]["displayName"] = "Vanha \"V\"";
    entries[0]["lastLogin"] = 1700000000.5;
    entries[0]["locations"] = json::array({{{"continent", "EU"}, {"country", "FI"}}});
    entries[1]["lastLogin"] = 1700000100.0;
    entries[2]["displayName"] = "Kolmas";
    entries[2]["lastLogin"] = 1700000200.0;
    entries[2]["locations"] = json::array({{{"continent", "AS"}, {"country", ""}}});
    const std::string before = json{{"version", 0}, {"entries", entries}}.dump();

    auto first = post("/v1/board", ask, reader);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.body, before);
    for (const char* id : {"old1", "old2", "old3"})
        EXPECT_EQ(redis.cli(std::string("EXISTS '{M0PED:prof}:") + id + "'"), "1\n") << id << " copied in";
    EXPECT_EQ(redis.cli("EXISTS '{M0PED:prof}:gone'"), "0\n") << "no account, nothing to copy";
    EXPECT_EQ(post("/v1/board", ask, reader).body, before) << "read back from the copy";
    auto profile = post("/v1/profile", {{"playerId", "old3"}, {"fields", ask["fields"]}}, reader);
    EXPECT_EQ(profile.body, json({{"playerId", "old3"}, {"displayName", "Kolmas"}, {"lastLogin", 1700000200.0},
                                  {"locations", json::array({{{"continent", "AS"}, {"country", ""}}})}})
                                .dump());

    // The old install logs in with its secret and renames itself; its record and place stay.
    redis.cli("DEL '{M0PED:prof}:old1'");  // as if no board had shown it yet
    auto old = post("/v1/login", {{"title", "M0PED"}, {"customId", "old-install-secret"}, {"create", false}});
    ASSERT_EQ(old.status, 200) << old.body;
    EXPECT_EQ(json::parse(old.body).at("playerId"), "old1");
    EXPECT_FALSE(json::parse(old.body).at("newlyCreated").get<bool>());
    EXPECT_EQ(redis.cli("EXISTS '{M0PED:prof}:old1'"), "1\n") << "the login copies the account in";
    entries[0]["lastLogin"] = std::stod(redis.cli("HGET M0PED:acct:old1 lastLogin"));
    EXPECT_GT(entries[0]["lastLogin"].get<double>(), 1.8e9) << "the login is written to the account";
    auto afterLogin = post("/v1/board", ask, reader);
    EXPECT_EQ(json::parse(afterLogin.body)["entries"][0], entries[0]) << "the new login, the old name";
    const std::string ticket = json::parse(old.body).at("ticket").get<std::string>();
    ASSERT_EQ(post("/v1/name", {{"name", "Uusi"}}, ticket).status, 200);
    entries[0]["displayName"] = "Uusi";
    EXPECT_EQ(post("/v1/board", ask, reader).body, json({{"version", 0}, {"entries", entries}}).dump());
}

// A picture post carries the install ticket (the server counts a player's pictures by it) only
// once the install session is logged in, and only to this backend's own server: before the
// login it goes without one, which the picture server takes, counting it by address alone.
TEST_F(ServerInput, PicturePostsCarryTheTicketOnlyToTheirOwnServerOnceLoggedIn) {
    RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    start(redis);
    services::NetworkBackend backend(queue(), *http_, base());
    EXPECT_EQ(backend.installTicketFor(base() + "/upload"), "") << "before the login";
    BackendDriver driver(engine_, backend);
    ASSERT_TRUE(driver.login("picture-secret").ok());
    const std::string ticket = backend.installTicketFor(base() + "/upload");
    ASSERT_FALSE(ticket.empty());
    EXPECT_EQ(post("/v1/board", {{"statistic", "vantorix6"}, {"maxRows", 1}}, ticket).status, 200)
        << "the ticket given is the live install session";
    for (const std::string& elsewhere :
         {base() + "0/upload", base(), std::string("https://pictures.example/upload"),
          "http://127.0.0.1:" + std::to_string(server_->port()) + "/upload"})
        EXPECT_EQ(backend.installTicketFor(elsewhere), "") << elsewhere;
}

}  // namespace
