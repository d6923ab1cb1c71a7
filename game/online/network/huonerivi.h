#pragma once
// An entry of the lobby's room list: keeps the room's full name; a press joins it.
#include <string>

#include "engine/core/component.h"

namespace game {

class huonerivi : public engine::Component {
  public:
    std::string roomName;

    void liity();
};

}  // namespace game
