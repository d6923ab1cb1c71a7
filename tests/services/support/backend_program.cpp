/*
 * Runs the backend as a child process and talks to it only through a settings file, environment
 * variables, HTTPS and signals. start() writes the settings under a free port, forks, and polls
 * until the server answers; stop() ends and reaps the child. The port is part of the settings and
 * log file names, so several programs can share one folder.
 */
#include "tests/services/support/backend_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/services/support/loopback.h"

namespace servicetest {

int BackendProgram::start(const std::filesystem::path& dir, nlohmann::json server,
                          const std::vector<std::pair<std::string, std::string>>& environment,
                          const std::vector<std::string>& arguments) {
    const int port = freePort();
    // `server` is a copy, so the caller's JSON keeps its own port, if it had one.
    server["port"] = port;
    const std::string tag = std::to_string(port);
    const std::filesystem::path settings = dir / ("settings_" + tag + ".json");
    std::ofstream(settings) << nlohmann::json{{"server", server}}.dump();
    log_ = dir / ("program_" + tag + ".log");
    std::vector<std::string> args = {"moped-backend", "--settings", settings.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::dup2(fd, 1);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        // argv points into the strings of `args`, which must stay unchanged until execv; the list
        // has to end in a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(MOPED_BACKEND_BIN, argv.data());
        ::_exit(127);
    }
    // At most 250 pauses of 20 ms, about five seconds plus the time the requests take.
    for (int i = 0; i < 250; ++i) {
        httplib::SSLClient c("127.0.0.1", port);
        c.enable_server_certificate_verification(false);  // only: is it up yet
        // Any HTTP response counts as up, even an error status.
        if (c.Get("/")) return port;
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

int BackendProgram::stop() {
    int status = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    // The raw wait status, to be read with WIFEXITED and its relatives, not an exit code.
    return status;
}

std::string BackendProgram::output() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace servicetest
