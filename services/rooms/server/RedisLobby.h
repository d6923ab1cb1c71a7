#pragma once
// One lobby over several moped-rooms processes, kept in Redis:
//   moped:room:<name>  the room's record (JSON: name, players, max, open, visible, server), with
//                      a time-to-live that the holding server's heartbeat renews, so the rooms of
//                      a server that crashed expire by themselves;
//   moped:rooms        a channel: a server's rooms changed (the others read the records again);
//   moped:chat         a channel: chat lines (JSON: channel, sender, text, to, server).
// Writes go through a synchronous connection; the subscription is read without blocking from
// the server's loop. hiredis here has no TLS: Redis belongs on a private network.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/backend/server/Redis.h"
#include "services/rooms/common/RoomHub.h"

struct redisContext;

namespace services::rooms {

class RedisLobby : public RoomDirectory {
  public:
    RedisLobby(server::RedisAddress address, std::string self, int roomTtlMs);
    ~RedisLobby() override;
    void attach(RoomHub& hub) { hub_ = &hub; }

    void roomChanged(const RoomRecord& room) override;
    void roomRemoved(const std::string& name) override;
    std::vector<RoomRecord> remoteRooms() override { return remote_; }
    void publishChat(const ChatLine& line) override;

    // From the server's loop: reads what the channels brought (without waiting), and every
    // third of the room time-to-live renews this server's records and reads the others'.
    void poll(int64_t nowMs);
    // Reads the other servers' rooms now; tells the hub when they changed.
    void refresh();

  private:
    void subscribe();
    void onMessage(const std::string& channel, const std::string& payload);

    server::Redis redis_;
    server::RedisAddress address_;
    std::string self_;
    int roomTtlMs_;
    RoomHub* hub_ = nullptr;
    redisContext* sub_ = nullptr;
    std::map<std::string, RoomRecord> mine_;
    std::vector<RoomRecord> remote_;
    int64_t nextBeat_ = 0;
    int64_t nextReconnect_ = 0;
};

}  // namespace services::rooms
