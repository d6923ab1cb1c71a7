/*
 * Stores the chosen track number in the prefs, and puts it back to 0 at start so that an earlier
 * choice does not carry over.
 */
#include "game/menus/trackselectia.h"

#include "engine/assets/fields.h"
#include "engine/prefs/prefs.h"

namespace game {

namespace {
constexpr const char* kMultitrackis = "multitrackis";
}

void trackselectia::start() {
    prefs().setInt(kMultitrackis, 0);
}

void trackselectia::selectrack(int trackkk) {
    prefs().setInt(kMultitrackis, trackkk);
}

REGISTER_COMPONENT(trackselectia) {
    c.method("selectrack", &trackselectia::selectrack);
}

}  // namespace game
