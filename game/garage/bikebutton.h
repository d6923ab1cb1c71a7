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
    // A pick from the list: the moped goes on the stand and the bottom bar comes back.
    void naytamopontiedot();
    // The level-up display of this entry; the second one has nothing left to do.
    void laskeuppitiedot();
    void laskeuppitiedot2() {}
    void osti();
};

}  // namespace game
