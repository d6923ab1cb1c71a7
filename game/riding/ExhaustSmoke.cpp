/*
 * Turns an engine state, throttle and revolutions, into a particle rate each frame. With a
 * controller among its parents, the state comes from the motor and the throttle gathered in the
 * physics steps. Without one it is estimated from the network body's speed. update() refreshes
 * these inputs before puffRate() reads them, and a rate of zero switches emission off.
 */
#include "game/riding/ExhaustSmoke.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/online/network/rigidnakyma.h"
#include "game/online/network/verkkonakyma.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {
// How quickly the two followers of another player's speed take a new record (seconds).
constexpr float kQuick = 0.1f, kSlow = 0.35f;

// Exponential approach, so for a steady target the result does not depend on how frames divide the
// time: a dt equal to `seconds` closes about 63% of the gap.
float follow(float value, float target, float dt, float seconds) {
    return value + (target - value) * (1.0f - std::exp(-dt / seconds));
}
}  // namespace

void ExhaustSmoke::start() {
    bike_ = obj().getComponentInParent<BikeControl>();
    remote_ = obj().getComponentInParent<rigidnakyma>();
    view_ = obj().getComponentInParent<verkkonakyma>();
    share_ = prefs().getInt(keys::shadow2) <= 0 ? lowDetailShare : 1.0f;
    if (smoke) {
        smoke->emissionEnabled = false;
        smoke->maxParticles = std::max(1, static_cast<int>(smoke->maxParticles * share_));
    }
}

ExhaustSmoke::EngineState ExhaustSmoke::ownEngine() const {
    const BikeControl& b = *bike_.get();
    if (b.ready != 1 || b.crash) return {};
    // Revolutions from idle (about 1000) to the top of the band (about 6000).
    return {throttle_, std::clamp((b.drive.motorRPM - 1000.0f) / 5000.0f, 0.0f, 1.0f)};
}

ExhaustSmoke::EngineState ExhaustSmoke::remoteEngine() const {
    if (!remote_ || !view_ || view_->isMine) return {};
    if (slow_ < 1.0f && quick_ < 1.0f) return {};  // standing, or all but
    // Under steady acceleration each follower lags by the acceleration times its time constant, so
    // their gap divided by 0.25 s is the gain. A gain of 1.25 then gives a throttle of 0.25 + 1.25
    // / 2.5 = 0.75.
    const float gain = (quick_ - slow_) / (kSlow - kQuick);
    if (gain < -0.5f) return {};  // slowing down: the throttle is shut
    const float throttle = std::clamp(cruiseThrottle + gain / fullGain, cruiseThrottle, 1.0f);
    return {throttle, std::clamp(quick_ / topSpeed, 0.0f, 1.0f)};
}

float ExhaustSmoke::puffRate() const {
    if (scene().buildIndex() == scenes::garage) return 0;
    const EngineState now = bike_ ? ownEngine() : remoteEngine();
    if (!(now.throttle >= minThrottle)) return 0;
    // With the default rate and full detail, full throttle gives 14 puffs a second at idle
    // revolutions and 40 at the top.
    return rate * share_ * std::min(now.throttle, 1.0f) * (0.35f + 0.65f * now.revs);
}

void ExhaustSmoke::fixedUpdate() {
    if (auto* b = bike_.get()) stepped_ = std::max(stepped_, b->throttle());
}

void ExhaustSmoke::followRemote(float dt) {
    if (!remote_ || dt <= 0) return;
    const float speed = remote_->velocity().length();
    // A NaN let in once would stay in both followers for good.
    if (!std::isfinite(speed)) return;  // a damaged record changes nothing
    quick_ = follow(quick_, speed, dt, kQuick);
    slow_ = follow(slow_, speed, dt, kSlow);
}

void ExhaustSmoke::update() {
    // A frame without a physics step finds -1 here and keeps the last throttle; after several
    // steps the widest opening counts.
    if (stepped_ >= 0) throttle_ = stepped_;
    stepped_ = -1;
    if (!bike_) followRemote(time().deltaTime);
    if (!smoke) return;
    const float r = puffRate();
    smoke->rateOverTime = r;
    smoke->emissionEnabled = r > 0;
}

REGISTER_COMPONENT(ExhaustSmoke) {
    REGISTER_FIELD(smoke);
    REGISTER_FIELD(rate);
    REGISTER_FIELD(minThrottle);
    REGISTER_FIELD(lowDetailShare);
    REGISTER_FIELD(fullGain);
    REGISTER_FIELD(cruiseThrottle);
    REGISTER_FIELD(topSpeed);
}

}  // namespace game
