// Packets the players of a room send to the rooms server, one a line: the line's first byte
// picks the sender among three players in one room (its top bit drops that player's
// connection first, who then connects again), the rest goes to the server as it is (room
// messages, stream records, chat). The server's rooms must stay within their limits, and what
// it passes on must pass every client's checks.
// seeds: tests/data/services/rooms/server
// modules: services
#include "fuzz/rooms_stage.h"

// Each input builds a hub and three players in a room, some thousands of allocations, and
// recording each one's full call stack was a fifth of the run: allocation and free stacks are
// kept four calls deep. Every check is the same; for a report with whole stacks run the kept
// input again with ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=4";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietEngine();
    fuzz::RoomsStage stage;
    for (std::string_view line : fuzz::lines(data, size)) {
        if (line.empty()) continue;
        const auto pick = static_cast<uint8_t>(line[0]);
        services::Rooms& from = *stage.players[pick % 3].rooms;
        if (pick & 0x80) {
            from.loseConnection();
            stage.settle();
            from.connect(from.nickname());
        }
        from.sendPacket(std::string(line.substr(1)), true);
        stage.settle();
        stage.check();
        for (const auto& room : stage.hub.hub().rooms()) {
            if (room.name.empty() || !fuzz::cleanText(room.name, services::rooms::kMaxRoomName))
                fuzz::broken("a room name not capped");
            if (room.players > room.maxPlayers || room.maxPlayers > 255)
                fuzz::broken("a room over its players");
        }
    }
    return 0;
}
