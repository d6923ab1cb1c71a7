#pragma once
// The needle of the fitted turbo gauge: boost builds with the throttle up to the pressure the
// garage tuned and falls away when the throttle closes.
#include "engine/core/component.h"

namespace game {

class turbogaugeneedle : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mopoa;
    float motorrpm = 0;  // the boost shown
    float kaasua = 0;
    int toimii = 0;
    int mopo = 0;
    int mittarinnum = 0;  // gauge model 1 .. 3
    float maxpaine = 1.0f;

    void start() override;
    void update() override;

    // One frame of the boost value for a throttle and gauge.
    static float nextBoost(float boost, float throttle, float maxpaine, int gauge);
    static float needleAngle(float boost, int gauge) { return boost - (gauge == 1 ? 42 : 150); }
};

}  // namespace game
