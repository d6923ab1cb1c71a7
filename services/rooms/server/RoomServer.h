#pragma once
// moped-rooms: the rooms of network rides over ENet. Reliable channel 0 carries lobby, room and
// chat messages, unsequenced channel 1 the stream records. With a Redis address several
// servers make one lobby (RedisLobby.h).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace services::rooms {

struct RoomServerConfig {
    std::string listen = "127.0.0.1";
    int port = 7781;
    std::string advertise;  // the address redirects name ("host:port"); listen:port when empty
    std::string redis;      // "host:port"; empty: a lobby of this server alone
    int peerTimeoutMs = 10000;
    int roomTtlMs = 10000;
    int maxPeers = 4000;
    std::vector<std::string> scenes = {"netride3", "netride5", "netride6"};
};

struct RoomServerStats {
    uint64_t received = 0;  // packets in
    uint64_t sent = 0;      // packets out
};

class RoomServer {
  public:
    explicit RoomServer(RoomServerConfig config);
    ~RoomServer();
    // False (with the reason on stderr) when the port or Redis can not be had.
    bool start();
    // Serves until `stop` is set.
    void run(const std::atomic<bool>& stop);
    // Any thread.
    RoomServerStats stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace services::rooms
