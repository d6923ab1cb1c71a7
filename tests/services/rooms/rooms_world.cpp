/*
 * Drives the rooms service for the tests and records what each player sees. A player is given an
 * endpoint by its world, has its callbacks set by watch, and only then connects; from there on the
 * callbacks fill the player's own lists as step drains its queue. Tests therefore wait with until,
 * which steps the world until a condition holds. The embedded world keeps the hub in this process
 * and runs it on a clock that moves only by advance.
 */
#include "tests/services/rooms/rooms_world.h"

#include <algorithm>

#include "services/rooms/client/EmbeddedRooms.h"

namespace roomstest {

bool Player::saw(const std::string& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
}

int Player::count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

// Checks before each step and once more after the last, so what the final step brings still
// counts. A condition already true costs no step; one that is never true makes this a plain wait.
bool World::until(const std::function<bool()>& done, int steps) {
    for (int i = 0; i < steps; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

void World::watch(Player& p) {
    services::RoomEvents e;
    // The callbacks keep this pointer, so the Player must stay at its address; player() makes it
    // on the heap, where handing on the unique_ptr does not move it.
    auto* q = &p;
    e.connectedToMaster = [q] { q->events.push_back("connected"); };
    e.disconnected = [q](const std::string& why) { q->events.push_back("disconnected: " + why); };
    e.joinedLobby = [q] { q->events.push_back("lobby"); };
    e.roomListUpdate = [q](const std::vector<services::RoomListing>& l) { q->list = l; };
    e.joinedRoom = [q] { q->events.push_back("joined"); };
    e.leftRoom = [q] { q->events.push_back("left"); };
    e.createRoomFailed = [q](const std::string&) { q->events.push_back("failed create"); };
    e.joinRoomFailed = [q](const std::string&) { q->events.push_back("failed join"); };
    e.joinRandomFailed = [q](const std::string&) { q->events.push_back("failed random"); };
    e.playerEntered = [q](const services::RoomPlayer& pl) { q->events.push_back("entered " + pl.nickname); };
    e.playerLeft = [q](const services::RoomPlayer& pl) { q->events.push_back("gone " + pl.nickname); };
    e.playerPropertiesChanged = [q](const services::RoomPlayer& pl) { q->events.push_back("props " + pl.nickname); };
    e.masterChanged = [q](const services::RoomPlayer& pl) { q->events.push_back("master " + pl.nickname); };
    e.objectSpawned = [q](const services::NetObject& o) { q->events.push_back("spawned " + o.templateName); };
    e.objectDestroyed = [q](uint32_t) { q->events.push_back("destroyed"); };
    e.stream = [q](const services::rooms::StreamRecord& r) { q->streams.push_back(r); };
    e.chatConnected = [q] { q->events.push_back("chat"); };
    e.chatLine = [q](const services::RoomChatLine& l) { q->chat.push_back(l); };
    p.rooms->listen({}, e);
    p.rooms->setAutomaticSceneSync(true);
    p.rooms->setSceneLoader([q](const std::string& s) { q->scenes.push_back(s); },
                            {"netride3", "netride5", "netride6"});
}

std::unique_ptr<Player> World::player(const std::string& nickname, int server) {
    auto p = std::make_unique<Player>();
    p->rooms = rooms(p->queue, server);
    watch(*p);
    // Listed before connecting, as step drains only the queues of listed players and the wait
    // below needs this one drained.
    players.push_back(p.get());
    p->rooms->connect(nickname);
    EXPECT_TRUE(until([&] { return p->saw("connected"); })) << nickname << " did not connect";
    return p;
}

namespace {

class EmbeddedWorld : public World {
  public:
    EmbeddedWorld() {
        services::EmbeddedRoomHub::Config c;
        c.scenes = {"netride3", "netride5", "netride6"};
        c.nowMs = [this] { return now_; };
        hub_ = std::make_unique<services::EmbeddedRoomHub>(c);
    }
    std::string name() const override { return "embedded"; }
    std::unique_ptr<services::Rooms> rooms(engine::Completions& queue, int) override {
        return hub_->endpoint(queue);
    }
    void step() override {
        for (auto* p : players) p->queue.drain();
    }
    // Moves the clock only; what the hub makes of it shows in the steps that follow.
    void advance(int ms) override { now_ += ms; }
    
    services::EmbeddedRoomHub& hub() { return *hub_; }

  private:
    // Declared before hub_, so it outlives the hub, whose clock callback reads it.
    int64_t now_ = 1000;
    std::unique_ptr<services::EmbeddedRoomHub> hub_;
};

}  // namespace

std::unique_ptr<World> embeddedWorld() {
    return std::make_unique<EmbeddedWorld>();
}

}  // namespace roomstest
