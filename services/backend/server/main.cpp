// moped-backend: the game backend server. Settings come from --settings FILE and MOPED_SERVER_*
// variables; --seed FILE loads the made-up players onto fresh boards. The signing key and every
// other setting value stay out of the log.
#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/backend/server/BackendServer.h"
#include "services/settings/Settings.h"

namespace {

const services::Schema& serverSchema() {
    using T = services::SettingType;
    static const services::Schema schema = {
        {"server.listen", T::Text, "127.0.0.1", "address to listen on"},
        {"server.port", T::Number, "8443", "port to listen on"},
        {"server.cert", T::Text, "", "TLS certificate chain (PEM)"},
        {"server.key", T::Text, "", "TLS private key (PEM)"},
        {"server.redis", T::Text, "127.0.0.1:6379", "Redis primary (or a cluster node)"},
        {"server.redisReplica", T::Text, "", "Redis replica for board reads (optional)"},
        {"server.redisCluster", T::Flag, "false", "Redis runs as a cluster"},
        {"server.titles", T::Text, "M0PED", "title ids served, comma-separated"},
        {"server.sessionTtlSeconds", T::Number, "86400", "how long a login lasts"},
        {"server.workers", T::Number, "16", "worker threads"},
        {"server.hmacKey", T::Text, "", "signing key of platform tokens (all servers alike)"},
        {"server.tokenTtlSeconds", T::Number, "3600", "how long a platform token lasts"},
    };
    return schema;
}

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsFile, seedFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--settings" || a == "--seed") && i + 1 < argc) {
            (a == "--settings" ? settingsFile : seedFile) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: moped-backend [--settings FILE] [--seed FILE]\n");
            return 2;
        }
    }
    auto log = [](const std::string& l) { std::fprintf(stderr, "moped-backend: %s\n", l.c_str()); };
    auto s = services::Settings::fromFileAndEnvironment(settingsFile, serverSchema(), log);
    services::server::ServerConfig c;
    c.listenAddress = s.text("server.listen");
    c.port = static_cast<int>(s.number("server.port"));
    c.certFile = s.text("server.cert");
    c.keyFile = s.text("server.key");
    c.redis = services::server::RedisAddress::parse(s.text("server.redis"));
    if (!s.text("server.redisReplica").empty())
        c.redisReplica = services::server::RedisAddress::parse(s.text("server.redisReplica"));
    c.redisCluster = s.flag("server.redisCluster");
    c.titles.clear();
    std::stringstream titles(s.text("server.titles"));
    for (std::string t; std::getline(titles, t, ',');)
        if (!t.empty()) c.titles.push_back(t);
    c.sessionTtlSeconds = static_cast<int>(std::max(60LL, s.number("server.sessionTtlSeconds")));
    c.workers = static_cast<int>(std::max(1LL, s.number("server.workers")));
    c.hmacKey = s.text("server.hmacKey");
    c.tokenTtlSeconds = static_cast<int>(std::max(60LL, s.number("server.tokenTtlSeconds")));
    if (c.hmacKey.empty()) log("server.hmacKey is not set: platform sign-in is off");
    if (!seedFile.empty()) {
        try {
            std::ifstream in(seedFile);
            if (!in) throw std::runtime_error("cannot read the seed file");
            c.seed = services::backend::seedFromJson(nlohmann::json::parse(in));
        } catch (const std::exception& e) {
            log(std::string("seed: ") + e.what());
            return 1;
        }
    }
    services::server::BackendServer server(c);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::string why;
    int port = server.start(&why);
    if (port < 0) {
        log(why);
        return 1;
    }
    log("serving on " + c.listenAddress + ":" + std::to_string(port));
    std::fflush(stderr);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    log("stopped");
    return 0;
}
