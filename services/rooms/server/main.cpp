// moped-rooms: the rooms server of network rides. Settings from --settings FILE and MOPED_ROOMS_*
// variables; several servers given one Redis make one lobby.
#include <atomic>
#include <csignal>
#include <cstdio>

#include "services/rooms/server/RoomServer.h"
#include "services/settings/Settings.h"

namespace {

// Settings keeps a pointer to the schema, so it has to be a static that outlives them. A name also
// fixes its variable: rooms.port is read from MOPED_ROOMS_PORT.
const services::Schema& serverSchema() {
    using T = services::SettingType;
    static const services::Schema schema = {
        {"rooms.listen", T::Text, "127.0.0.1", "address to listen on"},
        {"rooms.port", T::Number, "7781", "UDP port to listen on"},
        {"rooms.advertise", T::Text, "", "host:port that redirects to this server name (default "
                                         "listen:port)"},
        {"rooms.redis", T::Text, "", "Redis of the shared lobby (host:port; empty: this server "
                                     "alone)"},
        {"rooms.peerTimeoutMs", T::Number, "10000", "a silent connection ends after this long"},
        {"rooms.roomTtlMs", T::Number, "10000", "a room record's life in Redis without a "
                                                "heartbeat"},
        {"rooms.maxPeers", T::Number, "4000", "connections at most"},
        {"rooms.scenes", T::Text, "netride3,netride5,netride6", "the scenes a master may load"},
    };
    return schema;
}

// Atomic because the handler may interrupt run at any point; run looks at it on each pass of its
// loop.
std::atomic<bool> g_stop{false};
void onSignal(int) {
    g_stop = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A --settings with no file after it falls through to the usage text and exit code 2.
        if (a == "--settings" && i + 1 < argc) {
            settingsFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: moped-rooms [--settings FILE]\n");
            return 2;
        }
    }
    auto log = [](const std::string& l) { std::fprintf(stderr, "moped-rooms: %s\n", l.c_str()); };
    // An empty settingsFile skips the file, leaving the defaults and the environment. A setting of
    // the wrong type is logged and keeps its earlier value.
    auto s = services::Settings::fromFileAndEnvironment(settingsFile, serverSchema(), log);
    services::rooms::RoomServerConfig c;
    c.listen = s.text("rooms.listen");
    c.port = static_cast<int>(s.number("rooms.port"));
    c.advertise = s.text("rooms.advertise");
    c.redis = s.text("rooms.redis");
    c.peerTimeoutMs = static_cast<int>(s.number("rooms.peerTimeoutMs"));
    c.roomTtlMs = static_cast<int>(s.number("rooms.roomTtlMs"));
    c.maxPeers = static_cast<int>(s.number("rooms.maxPeers"));
    c.scenes = s.textList("rooms.scenes");
    services::rooms::RoomServer server(c);
    if (!server.start()) return 1;
    // Installed after start, so a signal during a slow start still ends the process in the default
    // way.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Returning from run instead of exiting lets the server's destructor take its rooms out of
    // Redis.
    server.run(g_stop);
    log("stopped");
    return 0;
}
