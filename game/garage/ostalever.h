#pragma once
// One colour button of the levers window: colour `munnum` for slot `muntyyppi` (0 levers,
// 1 handlebar, 2 sprocket, 3 seat) of the moped on the stand.
#include "engine/core/component.h"

namespace game {

class ostalever : public engine::Component {
  public:
    int munnum = 0;
    int muntyyppi = 0;

    void asennagauge();
};

}  // namespace game
