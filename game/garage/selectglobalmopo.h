#pragma once
// The select button of the moped list: puts its moped on the stand for riding and brings the
// bottom bar back.
#include "engine/core/component.h"

namespace game {

class selectglobalmopo : public engine::Component {
  public:
    int unlocked = 0;
    int mopo = 0;

    void start() override {}
    void click();
};

}  // namespace game
