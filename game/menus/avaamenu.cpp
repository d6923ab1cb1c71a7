/*
 * Runs the garage's menu buttons: its handlers move panels between on-screen and parked positions
 * and, where needed, switch the bottom bar, the camera drags and some child objects. They are
 * built from the small steps click, to, bar, orbit and slideIn, which look their objects up by
 * name on each call. named throws when an object is absent, so later steps of that handler do not
 * run while earlier ones stay in effect. Where a handler both places and animates a panel, it
 * places it first. The camera pose taken in start is what suljepaint puts back.
 */
#include "game/menus/avaamenu.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animation.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"
#include "game/garage/statsii.h"
#include "game/menus/menu_click.h"
#include "game/menus/menu_names.h"
#include "game/ridestart/sound1.h"

namespace game {

namespace m = menunames;

namespace {

// The two parking places for closed panels. Closing a panel only moves it there; its active state
// is not touched.
constexpr engine::Vec3 kCorner{9990, 9990, 0};
constexpr engine::Vec3 kLow{9990, 0, 0};
constexpr std::string_view kAlamenu = "alamenu";
constexpr std::string_view kVideomenu = "videomenu";

// The list that suljeosat2 sends to kCorner, with no click and no change to the bar or the camera.
// suljeosat keeps a shorter list of its own, so a new window may have to be added to both. Four of
// the names repeat constants from tuning_windows.h and must change together with them.
constexpr std::string_view kTuningWindows[] = {
    "finetuningmenuwindow",    "levermenuwindow",     "tuningrimmenuwindow",
    "gaugesmenuwindow",        "buyfinetuningmenuwindow", "buytuningrimmenuwindow",
    "buygaugesmenuwindow",     "buylevermenuwindow",  "buyspraymenu"};

}  // namespace

// Records the local pose of the camera and its pivot before the paint screen can change them.
// suljepaint relies on these four values, so this has to run before it.
void avaamenu::start() {
    engine::guard(this, "avaamenu start", [&] {
        engine::GameObject& cam = named(names::mainCamera);
        alkupaikka = cam.localPosition();
        alkusuunta = cam.localEulerAngles();
        engine::GameObject& pivot = named(names::camerapivot);
        alkupaikka2 = pivot.localPosition();
        alkusuunta2 = pivot.localEulerAngles();
    });
}

// ---------------------------------------------------------------- steps

engine::GameObject& avaamenu::named(std::string_view name) const {
    // Checked here so that callers can use the reference without a null test of their own.
    engine::GameObject* o = find(name).get();
    if (!o) throw engine::MissingObject("no \"" + std::string(name) + "\" in the scene");
    return *o;
}

void avaamenu::to(std::string_view name, engine::Vec3 local) const {
    named(name).setLocalPosition(local);
}

// Not every handler clicks: suljemoponosto, suljeosat2, gallerypois and suljepaint, for example,
// work silently.
void avaamenu::click() const {
    engine::need(named(names::sound1).getComponent<sound1>(), "\"sound1\" has no sound player")
        .soitabuttonpush();
}

void avaamenu::bar(bool on) const {
    // The bar's child 4 is left as it is when the bar comes back: only the select button or a
    // garage reload shows it again.
    engine::GameObject& b = named(kAlamenu);
    // Switching off covers all seven children, 0 to 6; switching on skips 4. The bar therefore
    // needs at least seven children.
    for (int k = 0; k <= 6; ++k)
        if (!on || k != 4) b.child(k)->setActive(on);
}

// Sets the same flag that tofinetuning clears when its window opens. suljeosat, which also parks
// that window, sets it back to 1.
void avaamenu::orbit(int on) const {
    engine::need(named(names::renderplace).getComponent<rendercamera>(), "no garage controller")
        .toimii = on;
}

// Unlike tuning_windows::open, which skips a window without an animation, this requires one. It
// enables the component before playing, so a panel whose animation was switched off can slide in
// as well.
void avaamenu::slideIn(std::string_view name) const {
    engine::Animation& a =
        engine::need(named(name).getComponent<engine::Animation>(), "panel has no animation");
    a.setEnabled(true);
    a.play();
}

// ---------------------------------------------------------------- the buttons

#define NAV(op, body)                                      \
    void avaamenu::op() {                                  \
        engine::guard(this, #op, [&] { body; });           \
    }

// NAV makes the body a lambda run by engine::guard under the handler's name. The preprocessor
// splits macro arguments at commas, and braces do not protect them, so a body may hold commas only
// inside parentheses: a declaration such as int a, b; would break it. In this handler the camera
// drags stop while the level window is open, and suljeradat turns them on again.
NAV(avaaratamenu, {
    click();
    to(names::partsmenu, kLow);
    to(m::levelwindow, {0, -9999, 0});
    to(m::ridermenu, kLow);
    orbit(0);
    slideIn(m::levelwindow);
})

NAV(suljeradat, {
    click();
    to(m::levelwindow, kCorner);
    orbit(1);
})

NAV(avaamopot, {
    click();
    to(names::partsmenu, kLow);
    to(names::bikemenu, {0, -9990, 0});
    to(m::ridermenu, kLow);
    orbit(0);
    slideIn(names::bikemenu);
    bar(false);
})

NAV(suljemopot, {
    click();
    to(names::mopobuyconfirm, kLow);
    to(names::bikemenu, kCorner);
    orbit(1);
    bar(true);
})

NAV(suljemoponosto, {
    to(names::mopobuyconfirm, kLow);
    orbit(1);
    bar(true);
})

NAV(avaaosat, {
    click();
    to(names::bikemenu, kCorner);
    to(m::ridermenu, kLow);
    slideIn(names::partsmenu);
    bar(false);
})

NAV(suljeosat, {
    click();
    for (std::string_view p : {names::partsmenu, names::bikemenu, m::ridermenu}) to(p, kCorner);
    for (std::string_view p : {"buyfinetuningmenuwindow", "finetuningmenuwindow",
                               "buytuningrimmenuwindow", "buygaugesmenuwindow",
                               "buylevermenuwindow", "buyspraymenu"})
        to(p, kCorner);
    orbit(1);
    bar(true);
})

NAV(suljeosat2, {
    for (std::string_view p : kTuningWindows) to(p, kCorner);
})

NAV(suljelever, { to("levermenuwindow", kCorner); })
NAV(suljegauges, { to("gaugesmenuwindow", kCorner); })
NAV(suljecustomrims, { to("tuningrimmenuwindow", kCorner); })

NAV(avaakuski, {
    click();
    for (std::string_view p : {names::partsmenu, m::settingmenu, names::bikemenu}) to(p, kCorner);
    to(m::ridermenu, {0, -9999, 0});
    named(names::riderparent).child(0)->setActive(true);
    slideIn(m::ridermenu);
    bar(false);
})

NAV(suljevaatteet, {
    click();
    for (std::string_view p : {names::partsmenu, m::settingmenu, names::bikemenu, m::ridermenu})
        to(p, kCorner);
    named(names::riderparent).child(0)->setActive(false);
    bar(true);
})

NAV(avaastats, {
    engine::need(named(m::statsmenu).getComponent<statsii>(),
                 "\"statsmenu\" has no statistics screen")
        .load();
    click();
    to(names::partsmenu, kCorner);
    to(m::statsmenu, {0, -9999, 0});
    to(names::bikemenu, kCorner);
    to(m::ridermenu, kLow);
    slideIn(m::statsmenu);
})

NAV(avaasettings, {
    click();
    to(names::partsmenu, kCorner);
    to(m::settingmenu, {0, -9999, 0});
    to(names::bikemenu, kCorner);
    to(m::ridermenu, kLow);
    slideIn(m::settingmenu);
})

NAV(suljesettings, {
    click();
    to(m::settingmenu, kCorner);
})

NAV(avaamainokset, {
    click();
    for (std::string_view p : {names::partsmenu, m::settingmenu, names::bikemenu}) to(p, kCorner);
    to(kVideomenu, {0, 0, 0});
})

NAV(avaaranking, {
    click();
    for (std::string_view p : {names::partsmenu, m::settingmenu, names::bikemenu}) to(p, kCorner);
    to(m::dailyrankingmenu, {0, 0, 0});
})

NAV(gallerypois, {
    to(m::gallerymenu, kLow);
    to(m::gallerymenu2, kLow);
    orbit(1);
})

NAV(avaapaint, {
    click();
    to(names::partsmenu, kLow);
    to(m::decalsmenu, {0, 9999, 0});
    to(m::ridermenu, kLow);
    named(names::joystickparent).child(0)->setActive(true);
    named(names::joystickparent).child(1)->setActive(true);
    bar(false);
    named(names::canvas).child(0)->setActive(false);
    orbit(0);
    slideIn(m::decalsmenu);
})

NAV(suljepaint, {
    to(m::decalsmenu, kCorner);
    named(names::joystickparent).child(0)->setActive(false);
    named(names::joystickparent).child(1)->setActive(false);
    bar(true);
    named(names::canvas).child(0)->setActive(true);
    for (int k : {1, 0, 2}) named(m::maalaamo).child(k)->setActive(false);
    engine::GameObject& cam = named(names::mainCamera);
    cam.setLocalPosition(alkupaikka);
    cam.setLocalEulerAngles(alkusuunta);
    engine::GameObject& pivot = named(names::camerapivot);
    pivot.setLocalPosition(alkupaikka2);
    pivot.setLocalEulerAngles(alkusuunta2);
    orbit(1);
    restorePieces();
})

#undef NAV

void avaamenu::restorePieces() {
    // Pieces whose shape sits on a child (a holder of fitted parts) have nothing to switch.
    auto enable = [](engine::GameObject* o) {
        // A piece without a renderer of its own is passed over. Enabling one that is already on
        // changes nothing, so the whole scene can be swept without tracking which pieces were
        // hidden.
        if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setEnabled(true);
    };
    // Rims carry their renderer on the first child, not on the tagged object. The count is tested
    // first because a rim may have no children.
    for (std::string_view tag : {"etuvanne", "takavanne"})
        for (engine::GameObject* rim : scene().findAllWithTag(tag))
            if (rim->childCount() > 0) enable(rim->child(0));
    // These pieces are switched on the tagged object itself, without looking at children.
    for (std::string_view tag : {"tankki", "lokari", "takakumi", "etukumi", "chassis"})
        for (engine::GameObject* piece : scene().findAllWithTag(tag)) enable(piece);
}

REGISTER_COMPONENT(avaamenu) {
    using A = avaamenu;
    // start overwrites the four camera fields, so values given to them beforehand do not outlast
    // it.
    REGISTER_FIELD(alkupaikka);
    REGISTER_FIELD(alkusuunta);
    REGISTER_FIELD(alkupaikka2);
    REGISTER_FIELD(alkusuunta2);
    REGISTER_FIELD(respawns);
    // The table's type admits only handlers that take no arguments and return nothing. The names
    // are plain strings, so renaming a method does not rename its entry, and a new NAV handler
    // needs a row here to be callable by name.
    for (auto [name, op] : std::initializer_list<std::pair<const char*, void (A::*)()>>{
             {"avaaratamenu", &A::avaaratamenu},   {"suljeradat", &A::suljeradat},
             {"avaamopot", &A::avaamopot},         {"suljemopot", &A::suljemopot},
             {"suljemoponosto", &A::suljemoponosto}, {"avaaosat", &A::avaaosat},
             {"suljeosat", &A::suljeosat},         {"suljeosat2", &A::suljeosat2},
             {"suljelever", &A::suljelever},       {"suljegauges", &A::suljegauges},
             {"suljecustomrims", &A::suljecustomrims}, {"avaakuski", &A::avaakuski},
             {"suljevaatteet", &A::suljevaatteet}, {"avaastats", &A::avaastats},
             {"avaasettings", &A::avaasettings},   {"suljesettings", &A::suljesettings},
             {"avaamainokset", &A::avaamainokset}, {"avaaranking", &A::avaaranking},
             {"gallerypois", &A::gallerypois},     {"avaapaint", &A::avaapaint},
             {"suljepaint", &A::suljepaint},       {"gamemenupois", &A::gamemenupois}})
        c.method(name, op);
}

}  // namespace game
