/*
 * Finds the ride's camera and moped for the settings widgets, writes their labels and works out
 * the start volume. The moped is reached through the camera's target, so a scene without a ride
 * camera yields null instead of failing.
 */
#include "game/menus/settings_kit.h"

#include "engine/core/component.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game::settings {

BikeCamera* rideCamera(const engine::Component& from) {
    auto cam = from.find(names::mainCamera);
    return cam ? cam->getComponent<BikeCamera>() : nullptr;
}

BikeControl* riddenMoped(const engine::Component& from) {
    BikeCamera* cam = rideCamera(from);
    return cam && cam->target ? cam->target->getComponent<BikeControl>() : nullptr;
}

void label(const engine::Component& on, const std::string& text) {
    setLabel(*on.obj().child(0), text);
}

float startVolume(const engine::Component& from) {
    const engine::Prefs& p = from.prefs();
    if (p.getInt(kIsmuted) == 1) return 0;
    // hasKey tells a volume never stored, which gives 1, from one stored as 0.
    return p.hasKey(kVolume) ? p.getFloat(kVolume) : 1.0f;
}

}  // namespace game::settings
