#pragma once
// The gearbox button: semi-automatic, automatic or manual, shown on its label, stored, and
// switched on the ridden moped (the shift buttons show for manual only).
#include "engine/core/component.h"

namespace game {

class gearsettingbutton : public engine::Component {
  public:
    int ismanual = 0;

    void start() override;
    void changesettingsnow();
    // Set a mode directly. Against their names: `automatic` gives mode 0 (Semi) and `semi`
    // mode 1 (Auto), as the buttons that carry them always have.
    void automatic();
    void semi();
    void manuall();

  private:
    void showMode();
    void shiftButtons();
    void applyToMoped();
    void set(int mode);
};

}  // namespace game
