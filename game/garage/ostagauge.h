#pragma once
// One button of the gauges window: dashboard gauge `munnum` (0 none, 1 to 3 a gauge picture)
// for the moped on the stand.
#include "engine/core/component.h"

namespace game {

class ostagauge : public engine::Component {
  public:
    int munnum = 0;

    void asennagauge();
};

}  // namespace game
