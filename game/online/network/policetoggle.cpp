/*
 * Holds one on/off choice as 1 or 0 in the component and in the preferences, writing both together
 * so they agree after each change.
 */
#include "game/online/network/policetoggle.h"

#include "engine/assets/fields.h"
#include "engine/prefs/prefs.h"

namespace game {

namespace {
constexpr const char* kPolicecarison = "policecarison";
}

void policetoggle::start() {
    // Overwrites a stored 0, so a choice does not outlast the next start.
    prefs().setInt(kPolicecarison, 1);
    policeison = 1;
}

void policetoggle::toglettaa() {
    policeison = policeison == 1 ? 0 : 1;
    prefs().setInt(kPolicecarison, policeison);
}

REGISTER_COMPONENT(policetoggle) {
    REGISTER_FIELD(policeison);
    c.method("toglettaa", &policetoggle::toglettaa);
}

}  // namespace game
