// moped-rooms processes on loopback over a Redis of the test's own, with short time-outs.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/rooms/client/NetworkRooms.h"
#include "tests/services/rooms/rooms_world.h"
#include "tests/services/support/redis.h"

namespace roomstest {

namespace {

namespace fs = std::filesystem;

int freeUdpPort() {
    for (int i = 0; i < 50; ++i) {
        int s = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        if (port > 0) return port;
    }
    return 0;
}

class NetworkWorld : public World {
  public:
    struct Server {
        pid_t pid = -1;
        int port = 0;
        fs::path log;
    };

    NetworkWorld() : dir_(fs::temp_directory_path() / ("rooms_world_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~NetworkWorld() override {
        for (auto& s : servers_) stop(s, SIGTERM);
        fs::remove_all(dir_);
    }
    bool ok() const { return redis_.ok(); }
    std::string name() const override { return "network"; }

    std::unique_ptr<services::Rooms> rooms(engine::Completions& queue, int server) override {
        return services::makeNetworkRooms(queue, "127.0.0.1:" + std::to_string(servers_.at(static_cast<size_t>(server)).port), 2000);
    }
    void step() override {
        for (auto* p : players) p->queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void advance(int ms) override {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) step();
    }
    bool multiServer() const override { return true; }

    int startServer() override {
        Server s;
        s.port = freeUdpPort();
        s.log = dir_ / ("server" + std::to_string(servers_.size()) + ".log");
        s.pid = ::fork();
        if (s.pid == 0) {
            int fd = ::open(s.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 2);
            ::dup2(fd, 1);
            ::setenv("MOPED_ROOMS_PORT", std::to_string(s.port).c_str(), 1);
            ::setenv("MOPED_ROOMS_REDIS", redis_.address().c_str(), 1);
            ::setenv("MOPED_ROOMS_PEERTIMEOUTMS", std::to_string(kPeerTimeoutMs).c_str(), 1);
            ::setenv("MOPED_ROOMS_ROOMTTLMS", std::to_string(kRoomTtlMs).c_str(), 1);
            ::execl(MOPED_ROOMS_BIN, "moped-rooms", nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 500; ++i) {  // up to ten seconds on a busy machine
            std::ifstream in(s.log);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find("listening on port") != std::string::npos) {
                servers_.push_back(s);
                return static_cast<int>(servers_.size()) - 1;
            }
            int status = 0;
            if (::waitpid(s.pid, &status, WNOHANG) == s.pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        stop(s, SIGKILL);
        return -1;
    }
    void crashServer(int i) override { stop(servers_.at(static_cast<size_t>(i)), SIGKILL); }
    static constexpr int kPeerTimeoutMs = 600;
    static constexpr int kRoomTtlMs = 900;

  private:
    static void stop(Server& s, int signal) {
        if (s.pid <= 0) return;
        ::kill(s.pid, signal);
        ::waitpid(s.pid, nullptr, 0);
        s.pid = -1;
    }

    fs::path dir_;
    servicetest::RedisProcess redis_;
    std::vector<Server> servers_;
};

}  // namespace

std::unique_ptr<World> networkWorld() {
    auto w = std::make_unique<NetworkWorld>();
    if (!w->ok() || w->startServer() != 0 || w->startServer() != 1) return nullptr;
    return w;
}

}  // namespace roomstest
