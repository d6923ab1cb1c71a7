/*
 * Opens the lever window, despite the method name opencustomrims, and parks the rim and gauges
 * windows.
 */
#include "game/garage/tolevers.h"

#include "engine/assets/fields.h"
#include "game/garage/tuning_windows.h"

namespace game {

void tolevers::opencustomrims() {
    namespace tw = tuning_windows;
    tw::open(*this, tw::levers, {tw::customrims, tw::gauges});
}

REGISTER_COMPONENT(tolevers) {
    c.method("opencustomrims", &tolevers::opencustomrims);
}

}  // namespace game
