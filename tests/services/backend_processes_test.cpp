// moped-backend as a program: a ticket one server process gave out works on a second one over
// the same Redis, and a board answer one process keeps is passed over once a write on the other
// changes what it shows, and only then; platform sign-in registers a profile once and refuses a wrong secret; the
// signing key never reaches the program's output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "services/backend/common/rules.h"
#include "services/backend/common/seed.h"
#include "services/backend/server/BackendServer.h"
#include "services/backend/server/Redis.h"
#include "tests/services/support/backend_program.h"
#include "tests/services/support/loopback.h"
#include "tests/services/support/redis.h"

namespace {

using nlohmann::json;
using namespace servicetest;
namespace fs = std::filesystem;

const char* kKey = "process-test-signing-key-0123456789";

json post(int port, const std::string& path, const json& body, const std::string& ticket = {}) {
    httplib::SSLClient c("127.0.0.1", port);
    c.set_ca_cert_path(pki().caFile.c_str());
    c.enable_server_certificate_verification(true);
    httplib::Headers h;
    if (!ticket.empty()) h.emplace("X-Session", ticket);
    auto res = c.Post(path.c_str(), h, body.dump(), "application/json");
    if (!res) return json{{"status", 0}};
    json j = json::parse(res->body, nullptr, false);
    if (!j.is_object()) j = json::object();
    j["status"] = res->status;
    return j;
}

struct ServerProcesses : ::testing::Test {
    RedisProcess redis;
    fs::path dir = fs::temp_directory_path() / ("backend_procs_" + std::to_string(::getpid()));
    ServerProcesses() { fs::create_directories(dir); }
    ~ServerProcesses() override { fs::remove_all(dir); }

    services::server::ServerConfig config() {
        services::server::ServerConfig c;
        c.port = 0;
        c.certFile = pki().certFile.string();
        c.keyFile = pki().keyFile.string();
        c.redis = services::server::RedisAddress::parse(redis.address());
        c.hmacKey = kKey;
        c.workers = 2;
        return c;
    }

    // The real program, on its own port, configured through its settings file and the
    // environment (the key comes from the environment only).
    int startProgram(BackendProgram& p) {
        std::ofstream(dir / "seed.json") << services::backend::seedToJson(services::backend::standardSeed()).dump();
        return p.start(dir,
                       {{"cert", pki().certFile.string()},
                        {"key", pki().keyFile.string()},
                        {"redis", redis.address()},
                        {"workers", 2}},
                       {{"MOPED_SERVER_HMACKEY", kKey}}, {"--seed", (dir / "seed.json").string()});
    }
};

TEST_F(ServerProcesses, ATicketFromOneProcessWorksOnAnother) {
    ASSERT_TRUE(redis.ok());
    services::server::BackendServer first(config());
    int a = first.start();
    ASSERT_GT(a, 0);
    BackendProgram program;
    int b = startProgram(program);
    ASSERT_GT(b, 0);

    json login = post(a, "/v1/login", {{"title", "M0PED"}, {"customId", "two-process-secret"}});
    ASSERT_EQ(login["status"], 200) << login.dump();
    std::string ticket = login["ticket"];
    EXPECT_EQ(post(b, "/v1/name", {{"name", "Kimmo"}}, ticket)["status"], 200);
    EXPECT_EQ(post(b, "/v1/statistics", {{"statistics", json::array({json::array({"vantorix6", 999999})})}}, ticket)["status"], 200);
    json board = post(a, "/v1/board", {{"statistic", "vantorix6"}, {"maxRows", 3}}, ticket);
    ASSERT_EQ(board["status"], 200);
    EXPECT_EQ(board["entries"][0]["displayName"], "Kimmo");
    EXPECT_EQ(board["entries"][0]["value"], 999999);
    EXPECT_EQ(board["entries"].size(), 3u) << "the program loaded the seed";

    // Refused asks.
    EXPECT_EQ(post(b, "/v1/board", {{"statistic", "vantorix6"}, {"maxRows", 3}}, "forged")["error"], "no session");
    EXPECT_EQ(post(b, "/v1/login", {{"title", "NOTOURS"}, {"customId", "x"}})["error"], "unknown title id");
    EXPECT_EQ(post(b, "/v1/board", {{"statistic", "vantorix6"}, {"maxRows", 101}}, ticket)["error"], "invalid row count");
    EXPECT_EQ(post(b, "/v1/statistics", {{"statistics", json::array({json::array({"made-up", 1})})}}, ticket)["error"], "unknown statistic");
    EXPECT_EQ(post(b, "/v1/name", {{"name", std::string(200000, 'x')}}, ticket)["status"], 413);

    int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string text = program.output();
    EXPECT_NE(text.find("serving on"), std::string::npos) << text;
    EXPECT_EQ(text.find(kKey), std::string::npos);
    EXPECT_EQ(text.find("two-process-secret"), std::string::npos);
}

// Two servers over one Redis on one set clock: the keeper reads the top five rows (and keeps
// that answer), the writer takes one player's posts. A post that changes a shown row moves the
// board's version and the keeper answers anew; one that changes nothing shown leaves the kept
// answer, which is still the board as it stands. Record boards keep the best, "last value"
// boards the last; a new day starts a daily board over.
TEST_F(ServerProcesses, AKeptBoardAnswerGivesWayOnlyToPostsThatChangeWhatItShows) {
    ASSERT_TRUE(redis.ok());
    double clock = engine::Clock::fromCivil(2027, 3, 10, 23, 50, 0);
    auto c = config(), w = config();
    c.seed = services::backend::standardSeed();
    c.clock = w.clock = [&clock] { return clock; };
    c.sharedRedisLinks = true;  // the keeper's workers share one connection, the writer's have their own
    services::server::BackendServer keeper(c), writer(w);
    const int a = keeper.start(), b = writer.start();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const std::string reader = post(a, "/v1/login", {{"title", "M0PED"}, {"customId", "kept-reader"}})["ticket"];
    const json login = post(b, "/v1/login", {{"title", "M0PED"}, {"customId", "kept-writer"}});
    const std::string ticket = login["ticket"], me = login["playerId"];
    services::server::Redis r(services::server::RedisAddress::parse(redis.address()), false);

    auto boardKey = [&](const std::string& stat) {
        return "M0PED:board:" + stat + ":" +
               services::backend::periodAt(*services::backend::findStatistic(stat), clock).id;
    };
    auto board = [&](const std::string& stat) {
        json j = post(a, "/v1/board", {{"statistic", stat}, {"maxRows", 5},
                                        {"fields", {{"displayName", true}, {"lastLogin", true}}}}, reader);
        EXPECT_EQ(j["status"], 200) << j.dump();
        j.erase("status");
        return j;
    };
    auto version = [&](const std::string& stat) { return r.command({"GET", "{" + boardKey(stat) + "}:v"}).str; };
    auto shownValue = [&](const std::string& stat, int row) { return board(stat)["entries"][row]["value"].get<int>(); };
    auto shows = [&](const json& answer) {
        for (const json& e : answer["entries"])
            if (e["playerId"] == me) return true;
        return false;
    };

    struct Case {
        const char* what;
        const char* stat;
        int value;
        bool changesWhatIsShown;
        double later = 0;  // seconds the clock moves first
    };
    auto run = [&](const Case& k) {
        SCOPED_TRACE(std::string(k.stat) + ": " + k.what);
        clock += k.later;
        const json kept = board(k.stat);
        const std::string before = version(k.stat);
        ASSERT_EQ(post(b, "/v1/statistics", {{"statistics", json::array({json::array({k.stat, k.value})})}}, ticket)["status"], 200);
        EXPECT_EQ(version(k.stat) != before, k.changesWhatIsShown) << "the board's version";
        const json served = board(k.stat);
        r.command({"DEL", "{" + boardKey(k.stat) + "}:c:0:5:l"});
        EXPECT_EQ(served, board(k.stat)) << "the answer served is the board as it stands";
        EXPECT_EQ(served != kept, k.changesWhatIsShown) << served.dump() << "\n" << kept.dump();
    };

    const int top = shownValue("vantorix6", 0), fifth = shownValue("vantorix6", 4);
    for (const Case& k : {
             Case{"a first post below the shown rows", "vantorix6", 1, false},
             Case{"a better post still below them", "vantorix6", fifth / 2, false},
             Case{"a worse post", "vantorix6", 1, false},
             Case{"a better post into the shown rows", "vantorix6", top + 10, true},
             Case{"a worse post of a shown player", "vantorix6", 5, false},
             Case{"the same record again, a minute later", "vantorix6", top + 10, false, 60},
             Case{"a better record", "vantorix6", top + 20, true},
         })
        run(k);
    ASSERT_TRUE(shows(board("vantorix6")));

    const int lastTop = shownValue("exp", 0);
    for (const Case& k : {
             Case{"a first post below the shown rows", "exp", 1, false},
             Case{"a higher post still below them", "exp", 2, false},
             Case{"a post into the shown rows", "exp", lastTop + 10, true},
             Case{"the same value again at once", "exp", lastTop + 10, false},
             Case{"the same value a minute later (same place, same value)", "exp", lastTop + 10, false, 60},
             Case{"a lower post out of the shown rows", "exp", 3, true},
             Case{"a lower post still below them", "exp", 2, false},
         })
        run(k);
    EXPECT_FALSE(shows(board("exp")));

    // A daily board, then the next day's: a new board with the seed rows only.
    const int dayTop = shownValue("vant7dailyscore", 0);
    run({"a post into today's shown rows", "vant7dailyscore", dayTop + 10, true});
    const json yesterday = board("vant7dailyscore");
    ASSERT_TRUE(shows(yesterday));
    clock = engine::Clock::fromCivil(2027, 3, 11, 0, 0, 30);
    const json today = board("vant7dailyscore");
    EXPECT_EQ(today["version"], yesterday["version"].get<int64_t>() + 1) << "the board started over";
    EXPECT_FALSE(shows(today)) << "yesterday's post is not on the new day's board";
    EXPECT_EQ(today["entries"].size(), 5u) << "the new day's seed rows went in";
    const int newTop = shownValue("vant7dailyscore", 0);
    run({"the new day's first post, below its shown rows", "vant7dailyscore", 1, false});
    run({"a post into the new day's shown rows", "vant7dailyscore", newTop + 10, true});
}

// Two servers over one Redis: one keeps a built board, the other takes the logins and renames
// that change it. A planted answer under the current versions shows the keeper really answers
// from what it kept; every change of what it shows passes it over, and nothing else does.
TEST_F(ServerProcesses, AKeptBoardAnswerGivesWayToEveryProfileChangeItShows) {
    ASSERT_TRUE(redis.ok());
    auto c = config();
    c.seed = services::backend::standardSeed();
    services::server::BackendServer keeper(c), writer(config());
    const int a = keeper.start(), b = writer.start();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const std::string reader = post(a, "/v1/login", {{"title", "M0PED"}, {"customId", "cache-reader"}})["ticket"];
    const json withLogins{{"statistic", "vantorix6"}, {"maxRows", 5},
                          {"fields", {{"displayName", true}, {"lastLogin", true}}}};
    json namesOnly = withLogins;
    namesOnly["fields"] = {{"displayName", true}};
    services::server::Redis r(services::server::RedisAddress::parse(redis.address()), false);
    // Plants a marker answer under the versions the kept one carries.
    auto plant = [&](const std::string& shape) {
        const std::string key = "{M0PED:board:vantorix6:all}:c:0:5:" + shape;
        const std::string v = r.command({"GET", key}).str;
        const size_t answer = v.find('{');
        ASSERT_NE(answer, std::string::npos) << "the first read keeps its answer";
        r.command({"SET", key, v.substr(0, answer) + R"({"entries":[],"version":77})"});
    };
    auto planted = [&](const json& ask) { return post(a, "/v1/board", ask, reader)["version"] == 77; };
    auto plantBoth = [&] {
        ASSERT_EQ(post(a, "/v1/board", withLogins, reader)["status"], 200);
        ASSERT_EQ(post(a, "/v1/board", namesOnly, reader)["status"], 200);
        plant("l");
        plant("");
    };

    plantBoth();
    EXPECT_TRUE(planted(withLogins)) << "an unchanged board is answered from what was kept";
    json other = withLogins;
    other["maxRows"] = 4;
    EXPECT_EQ(post(a, "/v1/board", other, reader)["entries"].size(), 4u) << "another shape is its own answer";

    json login = post(b, "/v1/login", {{"title", "M0PED"}, {"customId", "cache-writer"}});
    const std::string ticket = login["ticket"];
    EXPECT_TRUE(planted(withLogins)) << "a new player's login: no board shows it yet";
    ASSERT_EQ(post(b, "/v1/statistics", {{"statistics", json::array({json::array({"vantorix6", 999999})})}}, ticket)["status"], 200);
    json top = post(a, "/v1/board", withLogins, reader);
    EXPECT_EQ(top["entries"][0]["playerId"], login["playerId"]) << "a post on the other process";
    EXPECT_EQ(top["entries"][0]["value"], 999999);

    plantBoth();
    ASSERT_EQ(post(b, "/v1/name", {{"name", "Kätkö"}}, ticket)["status"], 200);
    EXPECT_EQ(post(a, "/v1/board", withLogins, reader)["entries"][0]["displayName"], "Kätkö") << "a rename";
    EXPECT_EQ(post(a, "/v1/board", namesOnly, reader)["entries"][0]["displayName"], "Kätkö") << "a rename";
    plantBoth();
    ASSERT_EQ(post(b, "/v1/name", {{"name", "Kätkö"}}, ticket)["status"], 200);
    EXPECT_TRUE(planted(withLogins)) << "a rename to the name it has";
    EXPECT_TRUE(planted(namesOnly)) << "a rename to the name it has";
    ASSERT_EQ(post(b, "/v1/statistics", {{"statistics", json::array({json::array({"exp", 5})})}}, ticket)["status"], 200);
    EXPECT_TRUE(planted(withLogins)) << "a post to another board leaves this one kept";

    post(b, "/v1/login", {{"title", "M0PED"}, {"customId", "cache-writer"}});
    EXPECT_TRUE(planted(namesOnly)) << "a login changes nothing an answer without last logins shows";
    json again = post(a, "/v1/board", withLogins, reader);
    EXPECT_GT(again["entries"][0]["lastLogin"].get<double>(), top["entries"][0]["lastLogin"].get<double>())
        << "a shown player's login moves the answers that show last logins";
}

TEST_F(ServerProcesses, PlatformSignInRegistersOnceAndRefusesAWrongSecret) {
    ASSERT_TRUE(redis.ok());
    services::server::BackendServer server(config());
    int port = server.start();
    ASSERT_GT(port, 0);
    std::string secret(32, 'b');
    json first = post(port, "/v1/platform/signin", {{"id", "g777"}, {"secret", secret}});
    ASSERT_EQ(first["status"], 200);
    json again = post(port, "/v1/platform/signin", {{"id", "g777"}, {"secret", secret}});
    EXPECT_EQ(again["status"], 200);
    json wrong = post(port, "/v1/platform/signin", {{"id", "g777"}, {"secret", std::string(32, 'c')}});
    EXPECT_EQ(wrong["error"], "wrong profile secret");
    EXPECT_FALSE(wrong.contains("token"));
    // The token opens the cloud session keyed by the platform id.
    json cloud = post(port, "/v1/login/platform", {{"title", "M0PED"}, {"token", first["token"]}});
    EXPECT_EQ(cloud["status"], 200);
    json cloud2 = post(port, "/v1/login/platform", {{"title", "M0PED"}, {"token", again["token"]}});
    EXPECT_EQ(cloud2["playerId"], cloud["playerId"]);
    // The cloud session holds the save but no board calls.
    EXPECT_EQ(post(port, "/v1/statistics", {{"statistics", json::array({json::array({"vantorix6", 5})})}}, cloud["ticket"])["error"], "no session");
}

}  // namespace
