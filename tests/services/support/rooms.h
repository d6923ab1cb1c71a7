#pragma once
// moped-rooms for the tests: the server program on a free loopback UDP port, its settings from
// MOPED_ROOMS_* variables, its output in a log file; stopped with the object (or killed without
// a goodbye, as a crash).
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>

namespace servicetest {

// A UDP port on loopback that nothing holds (bound and released again); 0 when none was found.
int freeUdpPort();

class RoomsProcess {
  public:
    // `settings`: MOPED_ROOMS_* names and values besides the port (MOPED_ROOMS_REDIS ...).
    RoomsProcess(const std::string& program, const std::map<std::string, std::string>& settings,
                 std::filesystem::path log);
    ~RoomsProcess();
    RoomsProcess(const RoomsProcess&) = delete;
    RoomsProcess& operator=(const RoomsProcess&) = delete;

    // Listening (it said so in its log within ten seconds).
    bool ok() const { return pid_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string log() const;
    void stop(int signal);

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path log_;
};

}  // namespace servicetest
