#pragma once
// Redis servers of our own for the tests: redis-server on a free loopback port in a temporary
// folder, or three of them made into a cluster; stopped and removed with the object.
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace servicetest {

class RedisProcess {
  public:
    explicit RedisProcess(std::vector<std::string> extra = {});
    ~RedisProcess();
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    bool ok() const { return pid_ > 0 && ready_; }
    // Runs a redis-cli command against it; returns its output.
    std::string cli(const std::string& args) const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool ready_ = false;
    std::string dir_;
};

class RedisCluster {
  public:
    RedisCluster();
    bool ok() const { return ok_; }
    std::string address() const { return nodes_[0]->address(); }
    RedisProcess& node(int i) { return *nodes_[static_cast<size_t>(i)]; }
    void flush();

  private:
    std::vector<std::unique_ptr<RedisProcess>> nodes_;
    bool ok_ = false;
};

}  // namespace servicetest
