/*
 * Keeps the gearbox mode in ismanual (0 Semi, 1 Auto, 2 Manual) and brings the label, the store,
 * the ridden moped and the shift buttons in line with it. Start only reads the mode and shows it;
 * a press or a direct choice also stores it and switches the moped.
 */
#include "game/menus/gearsettingbutton.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"
#include "game/menus/menu_click.h"
#include "game/menus/settings_kit.h"
#include "game/riding/BikeControl.h"

namespace game {

using namespace settings;

void gearsettingbutton::showMode() {
    // A value outside 0 to 2 reads as Semi, though applyToMoped then switches nothing.
    label(*this, ismanual == 1 ? "Gears:\nAuto" : ismanual == 2 ? "Gears:\nManual" : "Gears:\nSemi");
}

void gearsettingbutton::shiftButtons() {
    // Only rides have shift buttons.
    auto gears = find(names::gearsparent);
    if (!gears) return;
    // Only the first two children are shift buttons; the childCount test allows for a parent with
    // fewer.
    for (int k = 0; k < 2 && k < gears->childCount(); ++k) gears->child(k)->setActive(ismanual == 2);
}

void gearsettingbutton::applyToMoped() {
    BikeControl* b = riddenMoped(*this);
    if (!b) return;
    if (ismanual == 0) b->manualnow();
    if (ismanual == 1) b->automaticnow();
    if (ismanual == 2) b->manualnow2();
}

void gearsettingbutton::start() {
    engine::guard(this, "gearsettingbutton start", [&] {
        ismanual = prefs().getInt(kGearss);
        showMode();
        shiftButtons();
    });
}

void gearsettingbutton::changesettingsnow() {
    engine::guard(this, "changesettingsnow", [&] {
        menuClick(*this);
        // Cycles Semi, Auto, Manual and back to Semi. An unknown value such as 7, shown as Semi,
        // goes to 1 (Auto), just as Semi does.
        ismanual = ismanual == 0 ? 1 : ismanual == 1 ? 2 : ismanual == 2 ? 0 : 1;
        showMode();
        // Stored first: the garage has no moped to switch and must keep the choice all the same.
        prefs().setInt(kGearss, ismanual);
        applyToMoped();
        shiftButtons();
    });
}

// Shared by the three direct choices; it does the same as a press but without the click sound.
void gearsettingbutton::set(int mode) {
    engine::guard(this, "gear mode", [&] {
        ismanual = mode;
        showMode();
        prefs().setInt(kGearss, ismanual);
        applyToMoped();
        shiftButtons();
    });
}

void gearsettingbutton::automatic() { set(0); }
void gearsettingbutton::semi() { set(1); }
void gearsettingbutton::manuall() { set(2); }

REGISTER_COMPONENT(gearsettingbutton) {
    using G = gearsettingbutton;
    REGISTER_FIELD(ismanual);
    c.method("changesettingsnow", &G::changesettingsnow);
    c.method("automatic", &G::automatic);
    c.method("semi", &G::semi);
    c.method("manuall", &G::manuall);
}

}  // namespace game
