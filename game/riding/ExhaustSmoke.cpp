#include "game/riding/ExhaustSmoke.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "game/common/keys.h"
#include "engine/prefs/prefs.h"
#include "game/common/maps.h"
#include "game/riding/BikeControl.h"

namespace game {

void ExhaustSmoke::start() {
    for (engine::GameObject* o = &obj(); o && !bike_; o = o->parent())
        bike_ = o->getComponent<BikeControl>();
    share_ = prefs().getInt(keys::shadow2) <= 0 ? lowDetailShare : 1.0f;
    if (smoke) {
        smoke->emissionEnabled = false;
        smoke->maxParticles = std::max(1, static_cast<int>(smoke->maxParticles * share_));
    }
}

float ExhaustSmoke::puffRate() const {
    if (!bike_ || scene().buildIndex() == scenes::garage) return 0;
    const BikeControl& b = *bike_;
    const float throttle = throttle_;
    if (b.ready != 1 || b.crash || !(throttle >= minThrottle)) return 0;
    // Revolutions from idle (about 1000) to the top of the band (about 6000).
    const float revs = std::clamp((b.drive.motorRPM - 1000.0f) / 5000.0f, 0.0f, 1.0f);
    return rate * share_ * std::min(throttle, 1.0f) * (0.35f + 0.65f * revs);
}

void ExhaustSmoke::fixedUpdate() {
    if (bike_) stepped_ = std::max(stepped_, bike_->throttle());
}

void ExhaustSmoke::update() {
    if (stepped_ >= 0) throttle_ = stepped_;
    stepped_ = -1;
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
}

}  // namespace game
