#pragma once
// The rooms service inside the process: one hub (the same room logic moped-rooms runs) and any
// number of endpoints on it, each a Rooms of its own, so offline play, a network track started
// from the garage (the player alone in a room) and tests of several players need no server.
// Faults: the hub offline (every connection ends at once), answers held back a number of
// frames; a failing call is the Rooms' own (RoomsConfig::failCall).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/common/Faults.h"
#include "services/rooms/client/Rooms.h"
#include "services/rooms/common/RoomHub.h"

namespace services {

class EmbeddedRoomHub : public rooms::HubTransport {
  public:
    struct Config {
        std::vector<std::string> scenes;
        Faults faults;
        std::function<int64_t()> nowMs;  // the hub's clock; a steady clock when empty
    };
    explicit EmbeddedRoomHub(Config config);
    ~EmbeddedRoomHub() override;

    // A new endpoint whose answers arrive through `queue`.
    std::unique_ptr<Rooms> endpoint(engine::Completions& queue, RoomsConfig config = {});
    rooms::RoomHub& hub() { return *hub_; }
    Faults& faults() { return config_.faults; }

    void send(rooms::PeerId peer, const std::string& packet, bool reliable) override;

  private:
    class Link;
    friend class Link;

    Config config_;
    std::unique_ptr<rooms::RoomHub> hub_;
    std::map<rooms::PeerId, Link*> links_;
    rooms::PeerId nextPeer_ = 1;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace services
