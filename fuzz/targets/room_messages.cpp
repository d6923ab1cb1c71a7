// Packets the players of a room send to the rooms server, one a line: the line's first byte
// picks the sender among three players in one room (its top bit drops that player's
// connection first, who then connects again), the rest goes to the server as it is (room
// messages, stream records, chat). The server's rooms must stay within their limits, and what
// it passes on must pass every client's checks.
// seeds: tests/data/services/rooms/server
#include "fuzz/rooms_stage.h"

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
