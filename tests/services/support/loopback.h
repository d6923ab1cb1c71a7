#pragma once
// Test servers on 127.0.0.1: a throw-away certificate authority made with openssl, an HTTPS
// server on a free port, and an engine whose completion queue the tests pump until an answer.
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.h"

namespace servicetest {

// Certificates made once per test program in a temporary folder: a CA, a server certificate
// for 127.0.0.1 and localhost signed by it, and a second CA that signed nothing.
struct TestPki {
    std::filesystem::path dir, caFile, otherCaFile, certFile, keyFile;
};
const TestPki& pki();

// A free TCP port on loopback (bound and released again).
int freePort();

class LoopbackHttps {
  public:
    LoopbackHttps();
    ~LoopbackHttps();
    httplib::SSLServer& server() { return *server_; }
    // Starts listening; returns the base address "https://127.0.0.1:PORT".
    std::string start();
    int port() const { return port_; }
    std::string url(const std::string& path) const;

  private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

// An engine over the small test assets, with a quiet log.
engine::EngineConfig testEngineConfig();

// Runs frames (with short sleeps, answers come from other threads) until done() or the time
// runs out; false on time-out.
bool runUntil(engine::Engine& e, const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace servicetest
