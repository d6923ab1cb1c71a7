#pragma once
// The behaviour of a HUD text popup: each physics step it rises (mode 0), stays (22) or grows
// (any other mode), and it removes itself once it has lived longer than `maxtime` steps.
#include "engine/core/component.h"

namespace game {

class coinprefab : public engine::Component {
  public:
    float mytime = 0;
    float maxtime = 50;
    int isnewrecord = 0;
    float kasvaja = 1;

    static constexpr int kStay = 22;

    void fixedUpdate() override;
};

}  // namespace game
