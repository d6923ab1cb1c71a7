#include "tests/services/support/smtp.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/services/support/loopback.h"

namespace servicetest {

namespace fs = std::filesystem;

namespace {

std::string output(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen((cmd + " 2>/dev/null").c_str(), "r"), ::pclose);
    if (!p) return out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
    return out;
}

// aiosmtpd is a package of Debian's own Python: a python3 found first on PATH may lack it.
std::string systemPython() {
    std::istringstream files(output("dpkg -L python3-minimal"));
    for (std::string line; std::getline(files, line);)
        if (line == "/usr/bin/python3") return line;
    return "/usr/bin/python3";
}

}  // namespace

std::string SmtpProcess::unavailable() {
    static const std::string why = [] {
        const std::string python = systemPython();
        if (output(python + " -c 'import aiosmtpd; print(1)'").find('1') == std::string::npos)
            return python + " cannot import aiosmtpd (scripts/setup.sh installs python3-aiosmtpd)";
        return std::string();
    }();
    return why;
}

SmtpProcess::SmtpProcess(Options o) {
    if (!unavailable().empty()) return;
    // The free port is only free when it is picked: a test running beside this one can take it
    // before the server binds it, and the server then exits. Such a start is tried again on a
    // new port.
    for (int attempt = 0; attempt < 5 && !ready_; ++attempt) start(o);
}

void SmtpProcess::start(const Options& o) {
    port_ = freePort();
    dir_ = fs::temp_directory_path() /
           ("moped_smtp_" + std::to_string(::getpid()) + "_" + std::to_string(port_));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Beside this file; builds map source paths to relative ones, so go from the test data.
    const std::string script =
        (fs::path(GAME_TEST_DATA).parent_path() / "services/support/smtp_server.py").string();
    std::vector<std::string> args = {systemPython(), script, std::to_string(port_), dir_.string(),
                                     o.starttls ? "starttls" : "plain", o.user, o.password,
                                     pki().certFile.string(), pki().keyFile.string()};
    const std::string log = (dir_ / "server.log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Its warnings and the handshakes the tests fail on purpose go to its own log.
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    for (int i = 0; i < 1000 && !ready_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ready_ = fs::exists(dir_ / "ready");
        if (!ready_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
    }
    if (ready_) return;
    std::ifstream in(log);
    std::string why((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "test mail server on port %d did not start:\n%s\n", port_, why.c_str());
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

SmtpProcess::~SmtpProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::vector<std::string> SmtpProcess::messages() const {
    std::vector<std::string> out;
    for (int n = 1;; ++n) {
        std::ifstream in(dir_ / (std::to_string(n) + ".eml"), std::ios::binary);
        if (!in) break;
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

}  // namespace servicetest
