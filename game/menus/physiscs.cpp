/*
 * Cycles a physics mode through 0, 1 and 2 and passes it to the label, the prefs and the ridden
 * moped. start reads the stored mode into the field; vaiha advances from that field and writes the
 * result back.
 */
#include "game/menus/physiscs.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "game/menus/menu_click.h"
#include "game/menus/settings_kit.h"
#include "game/riding/BikeControl.h"

namespace game {

using namespace settings;

namespace {

const char* modeLabel(int n) {
    return n == 1 ? "Physics:\nGamer" : n == 2 ? "Physics:\nRealistic" : "Physics:\nNoob";
}

}  // namespace

void physiscs::start() {
    engine::guard(this, "physiscs start", [&] {
        engine::Prefs& p = prefs();
        if (!p.hasKey(kRealistic)) {
            realistic = 0;
            p.setInt(kRealistic, 0);
        }
        realistic = p.getInt(kRealistic);
        // A stored value outside 0 to 2 leaves the label untouched, and the next press brings it
        // to 0.
        if (realistic >= 0 && realistic <= 2) label(*this, modeLabel(realistic));
    });
}

void physiscs::vaiha() {
    engine::guard(this, "vaiha", [&] {
        menuClick(*this);
        // The button keeps its own mode, so each press moves on to the next.
        realistic = realistic == 0 ? 1 : realistic == 1 ? 2 : 0;
        label(*this, modeLabel(realistic));
        // Stored before the moped is looked up, so a press in the garage, where none is followed,
        // still counts.
        prefs().setInt(kRealistic, realistic);
        if (BikeControl* b = riddenMoped(*this)) {
            b->realistic = realistic;
            b->vaihareal();
        }
    });
}

REGISTER_COMPONENT(physiscs) {
    REGISTER_FIELD(realistic);
    c.method("vaiha", &physiscs::vaiha);
}

}  // namespace game
