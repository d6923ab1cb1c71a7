#pragma once
// A button of the moped list ("Slot" + moped number) and the list's exit button "exittmopo",
// which always stands for the moped on show.
#include "engine/core/component.h"

namespace game {

class bikebutton : public engine::Component {
  public:
    int mynumber = 0;
    int unlocked = 0;
    int mylevelis = 1;
    float upinhinta = 0;
    int onkoexitnappi = 0;

    void start() override;
};

}  // namespace game
