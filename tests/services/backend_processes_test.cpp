// moped-backend as a program: a ticket one server process gave out works on a second one over
// the same Redis, and a board answer one process keeps is passed over once a write on the other
// changes what it shows; platform sign-in registers a profile once and refuses a wrong secret; the
// signing key never reaches the program's output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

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

// Two servers over one Redis: one keeps a built board, the other takes the posts, renames and
// logins that change it. A planted answer under the current versions shows the keeper really
// answers from what it kept; every kind of change passes it over.
TEST_F(ServerProcesses, AKeptBoardAnswerGivesWayToEveryChangeMadeOnAnotherProcess) {
    ASSERT_TRUE(redis.ok());
    auto c = config();
    c.seed = services::backend::standardSeed();
    services::server::BackendServer keeper(c), writer(config());
    const int a = keeper.start(), b = writer.start();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const std::string reader = post(a, "/v1/login", {{"title", "M0PED"}, {"customId", "cache-reader"}})["ticket"];
    const json ask{{"statistic", "vantorix6"}, {"maxRows", 5},
                   {"fields", {{"displayName", true}, {"lastLogin", true}}}};
    services::server::Redis r(services::server::RedisAddress::parse(redis.address()), false);
    const std::string kept = "{M0PED:board:vantorix6:all}:c:0:5:l";
    // Plants a marker answer under the versions the kept one carries.
    auto plant = [&] {
        const std::string v = r.command({"GET", kept}).str;
        const size_t bar = v.find('|', v.find('|') + 1);
        ASSERT_NE(bar, std::string::npos) << "the first read keeps its answer";
        r.command({"SET", kept, v.substr(0, bar + 1) + R"({"entries":[],"version":77})"});
    };
    auto board = [&] { return post(a, "/v1/board", ask, reader); };
    auto planted = [&] { return board()["version"] == 77; };

    const json fresh = board();
    ASSERT_EQ(fresh["status"], 200);
    plant();
    EXPECT_TRUE(planted()) << "an unchanged board is answered from what was kept";
    json other = ask;
    other["maxRows"] = 4;
    EXPECT_EQ(post(a, "/v1/board", other, reader)["entries"].size(), 4u) << "another shape is its own answer";

    json login = post(b, "/v1/login", {{"title", "M0PED"}, {"customId", "cache-writer"}});
    const std::string ticket = login["ticket"];
    EXPECT_FALSE(planted()) << "a login moves a row's last login";
    plant();
    ASSERT_EQ(post(b, "/v1/statistics", {{"statistics", json::array({json::array({"vantorix6", 999999})})}}, ticket)["status"], 200);
    json top = board();
    EXPECT_EQ(top["entries"][0]["playerId"], login["playerId"]) << "a post on the other process";
    EXPECT_EQ(top["entries"][0]["value"], 999999);
    plant();
    ASSERT_EQ(post(b, "/v1/name", {{"name", "Kätkö"}}, ticket)["status"], 200);
    EXPECT_EQ(board()["entries"][0]["displayName"], "Kätkö") << "a rename on the other process";
    plant();
    ASSERT_EQ(post(b, "/v1/statistics", {{"statistics", json::array({json::array({"exp", 5})})}}, ticket)["status"], 200);
    EXPECT_TRUE(planted()) << "a post to another board leaves this one kept";
    post(b, "/v1/login", {{"title", "M0PED"}, {"customId", "cache-writer"}});
    json again = board();
    EXPECT_GT(again["entries"][0]["lastLogin"].get<double>(), top["entries"][0]["lastLogin"].get<double>());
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
