#pragma once
// The moped's rev gauge: a needle or ten lit segments, with the speed as a 3D text or as a
// second needle, copied from the moped every frame.
#include <string>

#include "engine/core/component.h"

namespace game {

class gaugeneedle : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mopo;
    float motorrpm = 0;
    float speed = 0;
    engine::Ref<engine::GameObject> speedtext;
    int mittaritype = 0;  // 0 needle + text, 1 segments + text, 2 needle + speed needle
    engine::Ref<engine::GameObject> nopeusneula;
    float offset = 0;
    int onkomopo = 0;  // 1: the text shows the speed as it is, 0: one and a half times

    void start() override;
    void update() override;

    // The speed readout: "0" up to 1, then the whole number of the shown speed.
    static std::string speedText(float speed, int onkomopo);
    // Local yaw of the rev needle.
    static float needleAngle(float offset, float rpm) { return offset + rpm * 0.04f - 150; }
    // Whether segment k of a segment gauge is lit.
    static bool segmentLit(int k, float rpm) { return k == 0 || rpm >= 500.0f * (k + 1); }

  private:
    // speedText, worked out again only when the whole number it shows changes.
    const std::string& shownSpeed();

    std::string shown_;
    long long shownWhole_ = 0;
    bool haveShown_ = false;
};

}  // namespace game
