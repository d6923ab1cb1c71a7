/*
 * Starts real redis-server processes and drives them through redis-cli. A RedisProcess picks its
 * port, forks the server in a temporary folder and waits for a PONG; its destructor stops the
 * server and deletes the folder. RedisCluster starts three such processes in cluster mode, joins
 * them, and waits until each reports a healthy cluster. Constructors don't throw on a failed
 * start, so callers must check ok() first.
 */
#include "tests/services/support/redis.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/services/support/loopback.h"

namespace servicetest {

namespace {
// Standard error is merged in, so a failed command returns its message as text; if the shell can't
// be started the result is empty.
std::string run(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen((cmd + " 2>&1").c_str(), "r"), ::pclose);
    if (!p) return out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
    return out;
}
}  // namespace

// A port p with p + 10000 free too (a cluster node's bus port), below 55536.
int freeClusterPort() {
    auto freeNow = [](int port) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        return ok;
    };
    for (int i = 0; i < 200; ++i) {
        // The process id spreads test programs over the range, and `i` moves on to another
        // candidate. With id 1000 and i = 0, 7919000 % 30000 is 29000, giving port 49000 and bus
        // port 59000; i = 1 gives 33729. Ports run from 20000 to 49999, so p + 10000 stays a valid
        // port.
        int p = 20000 + static_cast<int>((static_cast<unsigned>(::getpid()) * 7919u +
                                          static_cast<unsigned>(i) * 104729u) % 30000u);
        if (freeNow(p) && freeNow(p + 10000)) return p;
    }
    return freePort();
}

RedisProcess::RedisProcess(std::vector<std::string> extra) {
    bool clusterNode = false;
    // Only the option's name is looked for, not the "yes" after it.
    for (auto& a : extra) clusterNode |= a == "--cluster-enabled";
    port_ = clusterNode ? freeClusterPort() : freePort();
    dir_ = (std::filesystem::temp_directory_path() /
            ("moped_redis_" + std::to_string(::getpid()) + "_" + std::to_string(port_)))
               .string();
    std::filesystem::create_directories(dir_);
    // The empty --save and --appendonly no turn off persistence, so the data lives only as long as
    // the process.
    std::vector<std::string> args = {"redis-server", "--port", std::to_string(port_), "--bind",
                                     "127.0.0.1", "--save", "", "--appendonly", "no", "--dir",
                                     dir_, "--loglevel", "warning", "--logfile", dir_ + "/log"};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp("redis-server", argv.data());
        ::_exit(127);
    }
    // Up to 500 pauses of 20 ms, ten seconds plus the redis-cli calls. Until the server listens,
    // redis-cli prints a connection error without PONG.
    for (int i = 0; i < 500 && !ready_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ready_ = cli("PING").find("PONG") != std::string::npos;
    }
}

RedisProcess::~RedisProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // Waiting for the exit before the folder is removed means the server no longer writes into
        // it.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// The arguments pass through a shell, so spaces and special characters in them need shell quoting.
std::string RedisProcess::cli(const std::string& args) const {
    return run("redis-cli -h 127.0.0.1 -p " + std::to_string(port_) + " " + args);
}

RedisCluster::RedisCluster() {
    std::string hosts;
    for (int i = 0; i < 3; ++i) {
        nodes_.push_back(std::make_unique<RedisProcess>(std::vector<std::string>{
            "--cluster-enabled", "yes", "--cluster-config-file", "nodes.conf"}));
        // Leaves ok_ false and later nodes unstarted; those already running are stopped by their
        // own destructors.
        if (!nodes_.back()->ok()) return;
        hosts += " " + nodes_.back()->address();
    }
    // Three masters is the smallest cluster redis-cli will create. --cluster-yes accepts the
    // proposed slot layout, which would otherwise wait for an answer at a prompt.
    run("redis-cli --cluster create" + hosts + " --cluster-replicas 0 --cluster-yes");
    for (int i = 0; i < 1000 && !ok_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Starts each round afresh: all nodes must report ok in the same round, and the first that
        // doesn't spares the rest the question.
        ok_ = true;
        for (auto& n : nodes_)
            ok_ = ok_ && n->cli("CLUSTER INFO").find("cluster_state:ok") != std::string::npos;
    }
}

void RedisCluster::flush() {
    // FLUSHALL clears just the node it is sent to, and each master holds its own share of the
    // keys.
    for (auto& n : nodes_) n->cli("FLUSHALL");
}

}  // namespace servicetest
