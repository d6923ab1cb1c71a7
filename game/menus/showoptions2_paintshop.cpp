// The paint shop's buttons: spray cans and their colours, the spray size, decals and the
// special finishes. "maalaamo" holds the three tools, one child each (spray, decals, special
// paints); a mode button shows its own tool and hides the other two.
#include <string>

#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/common/names.h"
#include "game/menus/menu_names.h"
#include "game/menus/showoptions2.h"

namespace game {

namespace m = menunames;

namespace {

// Handles the paint shop's tools by switching the children of "maalaamo" and passing the chosen
// colour, size or finish on to them. Buying a can takes two steps joined by a stored number:
// showpaintbuywindow saves which can was pressed and ostamaalinyt reads it back. The spray size
// lives in members of the class and is copied to the particles on each change.
constexpr engine::Vec3 kAside{9990, 150, 0};
constexpr std::string_view kSelectedCan = "selectedcan";
constexpr std::string_view kSprayValue = "sprayvalue";

engine::Graphic& picture(engine::GameObject& o) {
    return engine::need(o.getComponent<engine::Graphic>(), "no picture");
}

// The spray can: spray tool > its holder > the can, whose child 0 sprays.
engine::GameObject& sprayCan(engine::GameObject& tools) {
    // Each of the three levels must exist, since the child pointers are followed without a test.
    return *tools.child(0)->child(0)->child(0);
}

}  // namespace

void showoptions2::valitsedecal() {
    click();
    childOn(m::maalaamo, 1, true);
    childOn(m::maalaamo, 0, false);
    childOn(m::maalaamo, 2, false);
}

void showoptions2::maaliharmaa() {
    click();
    childOn(m::maalaamo, 0, true);
    childOn(m::maalaamo, 1, false);
    childOn(m::maalaamo, 2, false);
    // The colour comes from the picture of the pressed button itself, so one method serves buttons
    // of different colours.
    const engine::Color colour = picture(obj()).color;
    engine::MeshRenderer& can = engine::need(
        sprayCan(named(m::maalaamo)).getComponent<engine::MeshRenderer>(), "no can");
    auto slots = can.materials();
    // Slot 1 is the part of the can that shows the colour, so at least two materials are needed. A
    // can with one material throws here, after the tools have already been switched.
    if (slots.size() < 2) throw engine::MissingObject("the can has no colour slot");
    slots[1]->color = colour;
    engine::need(named(m::particles).getComponent<engine::ParticleSystem>(), "no particles")
        .startColor = colour;
}

void showoptions2::showpaintbuywindow(int can) {
    click();
    childOn(m::maalaamo, 2, false);
    // Must be stored before the purchase is confirmed, because ostamaalinyt gets no can number of
    // its own.
    prefs().setInt(kSelectedCan, can);
    picture(named(m::selectspraysize2)).color = {0, 1, 1, 1};
    picture(named(m::selectspraysize1)).color = {0.5f, 0.5f, 0.5f, 1};
    named(m::buypaintmenu).setLocalPosition(named(m::menuparent).localPosition());
    childOn(names::mainCamera, 0, true);
    childOn(m::maalaamo, 0, false);
}

void showoptions2::ostamaalinyt() {
    park(m::buypaintmenu, kAside);
    click();
    engine::Prefs& p = prefs();
    // With can 3 selected this writes 100 under "sprayvalue3". The value replaces what was there,
    // so a can at 40 goes to 100 and not to 140.
    p.setInt(std::string(kSprayValue) + std::to_string(p.getInt(kSelectedCan)), 100);
}

void showoptions2::isonnadecal() {
    click();
    // Both sizes grow by 0.1 at each press, with no upper limit here; koko1 is the one handed to
    // the particles.
    koko1 += 0.1f;
    koko2 += 0.1f;
    engine::GameObject& can = sprayCan(named(m::maalaamo));
    engine::need(can.child(0)->getComponent<engine::ParticleSystem>(), "no spray particles")
        .startSize = koko1;
}

void showoptions2::pienennadecal() { click(); }
void showoptions2::kaannadecal() { click(); }
void showoptions2::flippaadecal() { click(); }

void showoptions2::ostadecalnyt() {
    click();
    childOn(m::maalaamo, 1, true);
}

void showoptions2::avaaspecialmenu() {
    named(m::buyspecialpaintmenu).setPosition(named(m::menuparent).position());
}

// num picks the finish and has to be 0 to 13, the range cleared by the loop. With 5, all fourteen
// children go off and then child 5 comes on, so no earlier finish stays visible beside it.
void showoptions2::ostaspecialpaintnyt(int num) {
    click();
    childOn(m::maalaamo, 2, true);
    childOn(m::maalaamo, 0, false);
    childOn(m::maalaamo, 1, false);
    engine::GameObject& finishes = *named(m::maalaamo).child(2);
    for (int k = 0; k <= 13; ++k) finishes.child(k)->setActive(false);
    finishes.child(num)->setActive(true);
}

void showoptions2::suljespecial() {
    click();
    park(m::buyspecialpaintmenu, kAside);
    childOn(m::maalaamo, 2, false);
}

}  // namespace game
