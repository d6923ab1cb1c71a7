#pragma once
// moped-backend's Redis client over hiredis's reply parser: a link per node (RedisLink.h),
// commands sent in pipelines (one round trip for a batch), and cluster mode of our own: the slot map
// from CLUSTER SLOTS, commands grouped by the node that owns their key's slot, a MOVED answer
// refreshing the map and an ASK answer retried once at the node named. hiredis has no TLS here:
// Redis is reached over a private network only.
#include <map>
#include <memory>
#include <string>
#include <vector>


namespace services::server {

class RedisLink;

struct RedisAddress {
    std::string host = "127.0.0.1";
    int port = 6379;
    static RedisAddress parse(const std::string& hostPort);  // "host:port"
};

struct RedisReply {
    enum Type { Nil, Integer, String, Status, Error, Array } type = Nil;
    long long integer = 0;
    std::string str;
    std::vector<RedisReply> elements;
    bool isError() const { return type == Error; }
    bool isNil() const { return type == Nil; }
};

using RedisCommand = std::vector<std::string>;

// A Lua script called by its SHA-1 (EVALSHA), so its text crosses the wire once a node: a
// node that does not know it yet answers NOSCRIPT and the pipeline sends it again as EVAL
// (after the rest of its batch).
class RedisScript {
  public:
    explicit RedisScript(std::string body);
    RedisCommand call(const std::vector<std::string>& keys, const std::vector<std::string>& args) const;
    const std::string& sha() const { return sha_; }

  private:
    std::string sha_;
};

class Redis {
  public:
    // `shared`: every Redis of the process with it talks to a node over one link that any
    // number of threads send down at once (RedisLink.h); else this object has its own.
    Redis(RedisAddress address, bool cluster, int timeoutMs = 2000, bool shared = false);
    ~Redis();
    Redis(const Redis&) = delete;
    Redis& operator=(const Redis&) = delete;

    RedisReply command(const RedisCommand& cmd);
    // The replies in the order of the commands. A lost connection is retried once; a failure
    // after that throws std::runtime_error.
    std::vector<RedisReply> pipeline(const std::vector<RedisCommand>& cmds);

    static int slotOf(const std::string& key);
    bool cluster() const { return cluster_; }
    size_t roundTrips() const { return roundTrips_; }

  private:
    RedisLink& node(const std::string& hostPort);
    std::string nodeFor(const RedisCommand& cmd) const;
    void refreshSlots();
    // A script the node did not know, sent again with its text.
    RedisReply sendScript(const RedisCommand& cmd, const std::string& hostPort, bool asking);
    std::vector<RedisReply> sendTo(const std::string& hostPort,
                                   const std::vector<const RedisCommand*>& cmds, bool asking);

    RedisAddress seed_;
    bool cluster_, shared_;
    int timeoutMs_;
    std::map<std::string, std::shared_ptr<RedisLink>> nodes_;
    std::vector<std::pair<int, std::string>> slotEnds_;  // (last slot, node), ascending
    size_t roundTrips_ = 0;
};

}  // namespace services::server
