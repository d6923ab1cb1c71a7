/*
 * Simulates a boost value from the throttle and turns the needle by it. start reads the current
 * moped's turbo level, gauge model and tuned pressure from prefs; update then feeds the throttle
 * through nextBoost and needleAngle each frame.
 */
#include "game/riding/turbogaugeneedle.h"

#include "engine/assets/fields.h"
#include "engine/prefs/prefs.h"
#include "game/common/ride_keys.h"
#include "game/riding/BikeControl.h"

namespace game {

// Only a moped with its turbo (part type 2) raised past level 4 has a working gauge.
constexpr int kTurboPart = 2;
constexpr int kWorkingTurboLevel = 4;

void turbogaugeneedle::start() {
    auto& p = prefs();
    mopo = p.getInt(keys::mopo);
    // Level 5 works, level 4 doesn't.
    toimii = p.getInt(keys::partLevel(kTurboPart, mopo)) > kWorkingTurboLevel ? 1 : 0;
    mittarinnum = p.getInt(keys::numbered(keys::turbogauge, mopo));
    maxpaine = p.getFloat(keys::numbered(keys::turbopaine, mopo));
}

float turbogaugeneedle::nextBoost(float boost, float throttle, float maxpaine, int gauge) {
    if (throttle > 0) {
        // With maxpaine 1.5 the limit is 75 on gauge 1 and 135 on the others. A step can
        // overshoot: 74 at full throttle 1 becomes 79, and the next frame returns 75.
        const float limit = maxpaine * (gauge == 1 ? 50.0f : 90.0f);
        return boost < limit ? boost + throttle * 5 : limit;
    }
    // The fall can dip below zero for one frame: 1 becomes -2, then 0.
    return boost > 0 ? boost - 3 : 0;
}

void turbogaugeneedle::update() {
    if (toimii != 1) return;
    if (BikeControl* bike = mopoa ? mopoa->getComponent<BikeControl>() : nullptr)
        kaasua = bike->input.accelFwd;
    else
        destroy(gameObject());  // the moped went; this frame still shows the last throttle
    motorrpm = nextBoost(motorrpm, kaasua, maxpaine, mittarinnum);
    obj().setLocalEulerAngles({0, needleAngle(motorrpm, mittarinnum), 0});
}

REGISTER_COMPONENT(turbogaugeneedle) {
    using T = turbogaugeneedle;
    c.field("mopoa", &T::mopoa);
    c.field("motorrpm", &T::motorrpm);
    c.field("kaasua", &T::kaasua);
    c.field("toimii", &T::toimii);
    c.field("mopo", &T::mopo);
    c.field("mittarinnum", &T::mittarinnum);
    c.field("maxpaine", &T::maxpaine);
}

}  // namespace game
