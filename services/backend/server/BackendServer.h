#pragma once
// moped-backend: the game backend as a server program. HTTPS and JSON on cpp-httplib; every
// request but the logins carries its session ticket in the "X-Session" header. It keeps no
// state of its own: accounts, boards, player data and sessions all live in Redis, so any number
// of server processes behind a load balancer serve the same players, and a ticket one process
// gave out works on every other.
//
// Redis keys, per title id T: "T:secret:<sha-256 of the install secret>" -> player id;
// "T:plat:<platform id>" -> player id of the cloud account; "T:acct:<id>" hash (name,
// lastLogin, location of seed players); "T:board:<statistic>:<period>" sorted set (member the
// player id, score boardScore()); "T:seeded:<statistic>:<period>"; "T:data:<id>" hash and
// "T:pub:<id>" set of its public keys; "pfid:<platform id>" -> sha-256 of the profile secret;
// "sess:<sha-256 of the ticket>" -> "T|id|install or cloud|last post|expiry" with the session
// TTL (the last post moves on at most once a second);
// "{T:prof}:<id>": the boards' copy of the account's profile fields (ProfileIndex.h), read
// for a whole board at once; "{T:board:<statistic>:<period>}:v", ":d" and ":c:...",
// "{T:prof}#v" and "{T:prof}#l" keep built board answers (BoardCache.h).
// The galleries, uploads and the review mail: PictureEndpoints.h.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/backend/common/rules.h"
#include "services/backend/common/seed.h"
#include "services/backend/server/PictureEndpoints.h"
#include "services/backend/server/Redis.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace services::server {

struct ServerConfig {
    std::string listenAddress = "127.0.0.1";
    int port = 8443;  // 0: any free port
    std::string certFile, keyFile;
    RedisAddress redis;
    std::optional<RedisAddress> redisReplica;  // board reads may go here
    bool redisCluster = false;
    // Worker threads share one connection a Redis node (RedisLink.h) instead of one each.
    bool sharedRedisLinks = false;
    std::vector<std::string> titles{"M0PED"};
    int sessionTtlSeconds = 86400;
    int workers = 16;
    int keepAliveRequests = 10000;
    std::string hmacKey;  // signs platform tokens; empty: platform sign-in is off
    int tokenTtlSeconds = 3600;
    size_t maxBodyBytes = 64 * 1024;  // of a JSON call; pictures have their own caps
    PictureConfig pictures;
    std::function<void(const std::string&)> log;  // stderr when empty; never given a secret
    std::function<double()> clock;  // seconds since 1970 UTC; the system clock when empty
    std::optional<backend::Seed> seed;
};

class BackendServer {
  public:
    explicit BackendServer(ServerConfig config);
    ~BackendServer();
    // Loads the seed into Redis (once per title and board), binds and serves on a thread of
    // its own. Returns the port, or -1 (with why) when it cannot bind or reach Redis.
    int start(std::string* why = nullptr);
    void stop();
    int port() const { return port_; }

  private:
    struct Call;
    void routes();
    void seedBoards();
    // A board's seed rows going in (a fresh store, a new day or month).
    void seedRows(const std::string& title, const backend::StatisticInfo& s, const std::string& period);
    Redis& primary();
    Redis& replica();
    double now() const;
    void handle(const httplib::Request& q, httplib::Response& r, bool needsSession,
                const std::function<void(Call&)>& body);
    // With the depths of the boards `boardsAlongside` names read in the session's round trip.
    void handle(const httplib::Request& q, httplib::Response& r, bool needsSession,
                const std::function<std::vector<std::string>(const nlohmann::json&)>& boardsAlongside,
                const std::function<void(Call&)>& body);

    ServerConfig config_;
    std::unique_ptr<PictureEndpoints> pictures_;
    std::unique_ptr<httplib::SSLServer> http_;
    std::thread thread_;
    int port_ = -1;
    uint64_t id_;
};

}  // namespace services::server
