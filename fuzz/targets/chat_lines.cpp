// A chat line on its way to the other players. The first byte picks the way: a line in the
// channel "global" or a private line to "Bo", each sent by "Ann" to the server with the rest
// of the input as the text, as it is inside the message's quotes; a line another server of the
// lobby passed on (sender, a newline, the text); or a line the server sent, as the client
// reads it. What a player hears has text, capped and clean, and a line sent through the
// server names its own sender.
// seeds: tests/data/services/chat
#include "fuzz/rooms_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::quietEngine();
    fuzz::RoomsStage stage(false);
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    services::Rooms& ann = *stage.players[0].rooms;
    fuzz::Watched& bo = stage.players[1];
    bo.heard.clear();
    const int way = data[0] % 4;
    switch (way) {
        case 0:
            ann.sendPacket(R"({"op":"chat","channel":"global","text":")" + rest + "\"}", true);
            break;
        case 1:
            ann.sendPacket(R"({"op":"private","to":"Bo","text":")" + rest + "\"}", true);
            break;
        case 2: {
            services::rooms::ChatLine l;
            const size_t nl = rest.find('\n');
            l.sender = rest.substr(0, nl);
            l.text = nl == std::string::npos ? std::string() : rest.substr(nl + 1);
            l.channel = "global";
            stage.hub.hub().remoteChat(l);
            break;
        }
        default:
            bo.rooms->deliver(R"({"op":"chat","channel":"global","sender":"Cy","text":")" + rest +
                              "\"}");
            break;
    }
    stage.settle();
    stage.check();
    if (way < 2)
        for (const auto& l : bo.heard)
            if (l.sender != "Ann") fuzz::broken("a line under another sender");
    return 0;
}
