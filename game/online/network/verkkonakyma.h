#pragma once
// The network view of a network object: which object of the room it is, whose it is, and the
// stream of its observed parts: the owner writes them at the service's send rate (the moped's
// three values, its pose and its body's velocity), every other player's copy reads them.
// Outside the network track scenes it removes itself.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "services/rooms/common/Wire.h"

namespace game {

class verkkonakyma : public engine::Component {
  public:
    uint32_t viewID = 0;
    int ownerActor = 0;
    bool isMine = true;
    std::vector<engine::Ref<engine::GameObject>> respawns;

    void setup() override;
    void update() override;
    // A record of this object's owner, in order and newer than the last applied.
    void receive(const services::rooms::StreamRecord& r);
    // The other players' mopeds show their owner's nickname on their child 2.
    void checkplayers();

  private:
    float sinceSend_ = 0;
};

}  // namespace game
