/*
 * Builds what an HTTPS test needs on one machine: certificates, a free port, a server on its own
 * thread and an engine to pump. The first use of pki() runs the openssl steps, and later calls
 * share the result until the program ends. LoopbackHttps loads the server certificate from there;
 * handlers go on server() and start() then opens the port. Answers come in on other threads, so
 * runUntil() alternates frames with short sleeps.
 */
#include "tests/services/support/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/core/log.h"

namespace servicetest {

namespace fs = std::filesystem;

namespace {
// Discards the command's output, so the exception's text is the only trace of a failed step.
void run(const std::string& cmd) {
    if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("test certificate step failed: " + cmd);
}

// The order matters: the CA's key and certificate must exist before the last step signs the
// server's request with them.
TestPki makePki() {
    TestPki p;
    p.dir = fs::temp_directory_path() / ("moped_pki_" + std::to_string(::getpid()));
    fs::create_directories(p.dir);
    auto at = [&](const char* f) { return (p.dir / f).string(); };
    // -nodes leaves the private keys unencrypted, so neither openssl nor the server asks for a
    // passphrase.
    const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    run("openssl req -x509 " + ec + " -keyout " + at("ca.key") + " -out " + at("ca.pem") +
        " -days 2 -subj /CN=MopedTestCA");
    run("openssl req -x509 " + ec + " -keyout " + at("other.key") + " -out " + at("other.pem") +
        " -days 2 -subj /CN=SomeOtherCA");
    run("openssl req " + ec + " -keyout " + at("server.key") + " -out " + at("server.csr") +
        " -subj /CN=localhost");
    // Clients that connect by address look for an IP entry among the alternative names; the common
    // name localhost would not match 127.0.0.1.
    std::ofstream(p.dir / "ext.cnf")
        << "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n";
    run("openssl x509 -req -in " + at("server.csr") + " -CA " + at("ca.pem") + " -CAkey " +
        at("ca.key") + " -CAcreateserial -out " + at("server.pem") + " -days 2 -extfile " +
        at("ext.cnf"));
    p.caFile = p.dir / "ca.pem";
    p.otherCaFile = p.dir / "other.pem";
    p.certFile = p.dir / "server.pem";
    p.keyFile = p.dir / "server.key";
    return p;
}

// Removes the folder at program exit; the error_code overload keeps the destructor from throwing.
struct PkiHolder {
    TestPki pki = makePki();
    ~PkiHolder() {
        std::error_code ec;
        fs::remove_all(pki.dir, ec);
    }
};
}  // namespace

const TestPki& pki() {
    // Made on the first call, once even if threads race to it.
    static PkiHolder holder;
    return holder.pki;
}

int freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel to pick a free one; getsockname then tells which it was.
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

LoopbackHttps::LoopbackHttps()
    : server_(std::make_unique<httplib::SSLServer>(pki().certFile.c_str(),
                                                   pki().keyFile.c_str())) {}

LoopbackHttps::~LoopbackHttps() {
    server_->stop();
    // Not joinable when start() was never called. Otherwise the join is required, since destroying
    // a running std::thread ends the program.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttps::start() {
    // Binding happens here and not on the thread, so the port is known before the address is
    // returned.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return "https://127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackHttps::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

engine::EngineConfig testEngineConfig() {
    engine::logtail::setQuiet(true);
    engine::EngineConfig c;
    c.assetDir = std::string(GAME_TEST_DATA) + "/core/assets";
    return c;
}

// Returns at once, without a frame, if done() already holds. The limit is checked between frames,
// so one long frame can overrun it.
bool runUntil(engine::Engine& e, const std::function<bool()>& done,
              std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        e.frame();
        // Asks again after the frame to skip the sleep once the answer is in.
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace servicetest
