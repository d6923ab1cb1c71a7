/*
 * Opens the rim window through tuning_windows::open and parks the gauges and lever windows, which
 * take the same place.
 */
#include "game/garage/tocustomrims.h"

#include "engine/assets/fields.h"
#include "game/garage/tuning_windows.h"

namespace game {

void tocustomrims::opencustomrims() {
    namespace tw = tuning_windows;
    tw::open(*this, tw::customrims, {tw::gauges, tw::levers});
}

REGISTER_COMPONENT(tocustomrims) {
    c.method("opencustomrims", &tocustomrims::opencustomrims);
}

}  // namespace game
