// moped-rooms processes on loopback over a Redis of the test's own, with short time-outs.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "services/rooms/client/NetworkRooms.h"
#include "tests/services/rooms/rooms_world.h"
#include "tests/services/support/redis.h"
#include "tests/services/support/rooms.h"

namespace roomstest {

namespace {

namespace fs = std::filesystem;

// Servers are known by their index in servers_, the number that players and crashServer pass in.
class NetworkWorld : public World {
  public:
    NetworkWorld() : dir_(fs::temp_directory_path() / ("rooms_world_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    // The servers go first, while Redis and the directory with their logs still exist; members are
    // destroyed only after this body.
    ~NetworkWorld() override {
        servers_.clear();
        fs::remove_all(dir_);
    }
    bool ok() const { return redis_.ok(); }
    std::string name() const override { return "network"; }

    std::unique_ptr<services::Rooms> rooms(engine::Completions& queue, int server) override {
        return services::makeNetworkRooms(queue, servers_.at(static_cast<size_t>(server))->address(), 2000);
    }
    void step() override {
        for (auto* p : players) p->queue.drain();
        // The pause gives the other processes time to work, so a wait of 20 steps lasts at least
        // 20 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void advance(int ms) override {
        // Real time has to pass here, as the servers are processes with their own clocks; stepping
        // meanwhile keeps the players' queues drained.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) step();
    }
    bool multiServer() const override { return true; }

    int startServer() override {
        auto s = std::make_unique<servicetest::RoomsProcess>(
            MOPED_ROOMS_BIN,
            std::map<std::string, std::string>{
                {"MOPED_ROOMS_REDIS", redis_.address()},
                {"MOPED_ROOMS_PEERTIMEOUTMS", std::to_string(kPeerTimeoutMs)},
                {"MOPED_ROOMS_ROOMTTLMS", std::to_string(kRoomTtlMs)}},
            dir_ / ("server" + std::to_string(servers_.size()) + ".log"));
        // A server that did not start is not kept, so the number returned is its index: the third
        // one started gets 2.
        if (!s->ok()) return -1;
        servers_.push_back(std::move(s));
        return static_cast<int>(servers_.size()) - 1;
    }
    // The killed one stays in the list, so the other servers keep their numbers.
    void crashServer(int i) override { servers_.at(static_cast<size_t>(i))->stop(SIGKILL); }
    static constexpr int kPeerTimeoutMs = 600;
    static constexpr int kRoomTtlMs = 900;

  private:
    fs::path dir_;
    servicetest::RedisProcess redis_;
    std::vector<std::unique_ptr<servicetest::RoomsProcess>> servers_;
};

}  // namespace

std::unique_ptr<World> networkWorld() {
    auto w = std::make_unique<NetworkWorld>();
    // The cases count on servers 0 and 1; without Redis or either of them the caller gets null.
    if (!w->ok() || w->startServer() != 0 || w->startServer() != 1) return nullptr;
    return w;
}

}  // namespace roomstest
