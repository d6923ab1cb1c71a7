// Messages and stream records a rooms server sends to the game, one a line, as a client that
// joined a room reads them: its state and events must pass every check (texts capped and
// clean, allowed templates at finite places, records only of others' objects).
// seeds: tests/data/services/rooms/client
#include "fuzz/rooms_stage.h"

namespace {

class SilentLink : public services::RoomLink {
  public:
    void open(services::Rooms& rooms) override { rooms.linkUp(); }
    void send(const std::string&, bool) override {}
    void close() override {}
    void lose() override {}
    void redirect(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietEngine();
    engine::Completions queue;
    fuzz::Watched client;
    client.rooms = std::make_unique<services::Rooms>(queue, std::make_unique<SilentLink>());
    client.rooms->setAutomaticSceneSync(true);
    client.rooms->setSceneLoader([](const std::string&) {}, {"netride3", "netride5", "netride6"});
    client.listen();
    client.rooms->connect("Ann");
    client.rooms->chatConnect("Ann");
    for (std::string_view line : fuzz::lines(data, size)) {
        client.rooms->deliver(std::string(line));
        queue.drain();
        client.check();
    }
    return 0;
}
