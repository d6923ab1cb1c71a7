#pragma once
// moped-backend as a program for the tests: the "server" section of a settings file written
// into a folder, extra environment (secrets come from there), its output kept in a log file of
// its own, stopped with SIGTERM.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace servicetest {

class BackendProgram {
  public:
    BackendProgram() = default;
    BackendProgram(const BackendProgram&) = delete;
    BackendProgram& operator=(const BackendProgram&) = delete;
    ~BackendProgram() { stop(); }
    // Starts it on a free port (settings "port" is set here) and waits until it answers;
    // returns the port, or -1.
    int start(const std::filesystem::path& dir, nlohmann::json server,
              const std::vector<std::pair<std::string, std::string>>& environment = {},
              const std::vector<std::string>& arguments = {});
    // SIGTERM and the wait status; -1 when it was not running.
    int stop();
    pid_t pid() const { return pid_; }
    std::string output() const;

  private:
    pid_t pid_ = -1;
    std::filesystem::path log_;
};

}  // namespace servicetest
