/*
 * Opens the gauges window, despite the method name opencustomrims, and parks the rim and lever
 * windows.
 */
#include "game/garage/togauges.h"

#include "engine/assets/fields.h"
#include "game/garage/tuning_windows.h"

namespace game {

void togauges::opencustomrims() {
    namespace tw = tuning_windows;
    tw::open(*this, tw::gauges, {tw::customrims, tw::levers});
}

REGISTER_COMPONENT(togauges) {
    c.method("opencustomrims", &togauges::opencustomrims);
}

}  // namespace game
