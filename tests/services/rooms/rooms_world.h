#pragma once
// Players of a network ride for the rooms tests: each with its own completion queue (its own
// device) and a log of what reached it, on a world of one or more servers: the embedded hub,
// or moped-rooms processes over one Redis. Every wait is a bounded loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/rooms/client/Rooms.h"

namespace roomstest {

struct Player {
    engine::Completions queue;
    std::unique_ptr<services::Rooms> rooms;
    std::vector<std::string> events;  // "joined", "failed create: ...", "load netride3" ...
    std::vector<services::RoomChatLine> chat;
    std::vector<services::rooms::StreamRecord> streams;
    std::vector<std::string> scenes;
    std::vector<services::RoomListing> list;

    bool saw(const std::string& e) const;
    int count(const std::string& e) const;
    services::Rooms& operator*() { return *rooms; }
    services::Rooms* operator->() { return rooms.get(); }
};

class World {
  public:
    virtual ~World() = default;
    virtual std::string name() const = 0;
    // A connected player on server `server` (0 for the first).
    std::unique_ptr<Player> player(const std::string& nickname, int server = 0);
    virtual std::unique_ptr<services::Rooms> rooms(engine::Completions& queue, int server) = 0;
    // Runs every player's frames (and lets time pass on the network).
    virtual void step() = 0;
    // Lets `ms` of the hub's clock pass.
    virtual void advance(int ms) = 0;
    // Several servers: start one more (its index), kill one without a goodbye.
    virtual bool multiServer() const { return false; }
    virtual int startServer() { return -1; }
    virtual void crashServer(int) {}
    // The room's player time-to-live that the TTL case uses, and the rooms' on a crash.
    virtual int playerTtlMs() const { return 300; }

    // Steps until `done` holds (at most `steps` steps).
    bool until(const std::function<bool()>& done, int steps = 3000);
    void watch(Player& p);
    std::vector<Player*> players;
};

std::unique_ptr<World> embeddedWorld();
// Two moped-rooms processes on one Redis (more can start); null when they can not start.
std::unique_ptr<World> networkWorld();


}  // namespace roomstest
