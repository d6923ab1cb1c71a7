#pragma once
// One row of a board list: who the row is about, for the player card its press opens.
#include <string>

#include "engine/core/component.h"

namespace game {

class rankbuttoniaa : public engine::Component {
  public:
    std::string myid;       // the player's public backend id
    std::string myname;     // the display name (flag rows only)
    std::string lastlogin;  // the last login as text (flag rows only)

    void clickmee();
};

}  // namespace game
