/*
 * Runs the rooms server as a child process configured through its environment. UDP offers no
 * connection to probe, so the constructor watches the log file for the line that says the server
 * is listening. pid_ carries the state: positive while the child is held, -1 once it was reaped,
 * which is what ok() reports and what makes stop() harmless to repeat.
 */
#include "tests/services/support/rooms.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace servicetest {

int freeUdpPort() {
    // Tries again if bind or getsockname fails; 0 after fifty tries.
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

RoomsProcess::RoomsProcess(const std::string& program,
                           const std::map<std::string, std::string>& settings,
                           std::filesystem::path log)
    : port_(freeUdpPort()), log_(std::move(log)) {
    pid_ = ::fork();
    if (pid_ == 0) {
        int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::dup2(fd, 1);
        ::setenv("MOPED_ROOMS_PORT", std::to_string(port_).c_str(), 1);
        // Applied after the port, so a MOPED_ROOMS_PORT among the settings would replace it in the
        // child while port() kept the old number.
        for (const auto& [name, value] : settings) ::setenv(name.c_str(), value.c_str(), 1);
        ::execl(program.c_str(), "moped-rooms", nullptr);
        ::_exit(127);
    }
    for (int i = 0; i < 500; ++i) {  // up to ten seconds on a busy machine
        // `this->` is needed because the constructor's parameter hides the method of the same
        // name.
        if (this->log().find("listening on port") != std::string::npos) return;
        int status = 0;
        // The child ended before it listened. This call has already reaped it, so pid_ is cleared
        // to keep stop() from signalling that id.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Time ran out: the child is killed and ok() turns false.
    stop(SIGKILL);
}

RoomsProcess::~RoomsProcess() {
    stop(SIGTERM);
}

std::string RoomsProcess::log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void RoomsProcess::stop(int signal) {
    // Also keeps kill() from getting 0 or -1, which address whole groups of processes.
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace servicetest
