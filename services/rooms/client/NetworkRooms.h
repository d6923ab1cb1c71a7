#pragma once
// Rooms over ENet to moped-rooms: one client host serviced once a frame (a pump of the
// completion queue); lobby, room and chat messages go reliably in order on channel 0, stream
// records unsequenced on channel 1. A redirect moves the connection to the server that holds
// the room.
#include <memory>
#include <string>

#include "services/rooms/client/Rooms.h"

namespace services {

std::unique_ptr<Rooms> makeNetworkRooms(engine::Completions& queue, const std::string& server,
                                        int connectTimeoutMs, RoomsConfig config = {});

// ENet's process-wide start, counted: every host holds it while it lives.
class EnetUse {
  public:
    EnetUse();
    ~EnetUse();
    EnetUse(const EnetUse&) = delete;
    EnetUse& operator=(const EnetUse&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace services
