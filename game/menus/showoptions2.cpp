/*
 * Runs the action behind a button's code and holds the small steps those actions are built from.
 * showopti and hideoptions hand shownumber to code methods, which tell by their bool whether the
 * code was theirs, and a code that none took is logged. Steps that need a named object look it up
 * on each call and throw when it is missing, which ends that one action inside guard. The garage
 * menu methods move their panels directly, without a code.
 */
#include "game/menus/showoptions2.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/Animation.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"
#include "game/menus/menu_names.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/sound1.h"

namespace game {

void showoptions2::showopti() {
    // Read once, so the log names the code that was tried even if a step changes the field.
    const int code = shownumber;
    // A missing object ends the code at that step; what it did before stays done.
    engine::guard(this, "showopti", [&] {
        if (code == 11) return pauseWithMap();
        // Tried in this order, and the first to return true ends the search, so a code known to
        // two groups would reach only the earlier one.
        if (panelCode(code) || paintCode(code) || launchCode(code)) return;
        engine::log("showopti: no menu action for code ", code);
    });
}

void showoptions2::hideoptions() {
    const int code = shownumber;
    engine::guard(this, "hideoptions", [&] {
        if (!closeCode(code)) engine::log("hideoptions: nothing to close for code ", code);
    });
}

void showoptions2::showgaragemenu() {
    park(menunames::settingmenu, {0, 0, 0});
}

void showoptions2::piilotagaragemenu() {
    // Set far away rather than switched off; showgaragemenu brings this panel back by placing it
    // at 0, 0, 0.
    park(menunames::settingmenu, {9990, 9990, 0});
    park(menunames::statsmenu, {9990, 9990, 0});
}

void showoptions2::piilotamoponinfo() {
    park(names::mopobuyconfirm, {9990, 9900, 0});
}

// ---------------------------------------------------------------- steps

engine::GameObject& showoptions2::named(std::string_view name) const {
    engine::GameObject* o = find(name).get();
    // A missing name becomes an exception here, so callers can use the reference without a null
    // check.
    if (!o) throw engine::MissingObject("no \"" + std::string(name) + "\" in the scene");
    return *o;
}

// The sound is a step like the others: a scene without its player ends the action here, before the
// steps that follow.
void showoptions2::click() const {
    engine::need(named(names::sound1).getComponent<sound1>(), "\"sound1\" has no sound player")
        .soitabuttonpush();
}

rendercamera& showoptions2::stand() const {
    return engine::need(named(names::renderplace).getComponent<rendercamera>(),
                        "\"renderplace\" has no garage controller");
}

bikespawn& showoptions2::rideStart() const {
    return engine::need(named(names::bikespawn).getComponent<bikespawn>(),
                        "\"bikespawn\" has no ride start");
}

// The position is local, so {0, 0, 0} lays the object on its parent's origin.
void showoptions2::park(std::string_view name, engine::Vec3 local) const {
    named(name).setLocalPosition(local);
}

void showoptions2::childOn(std::string_view name, int k, bool on) const {
    named(name).child(k)->setActive(on);
}

void showoptions2::play(std::string_view name) const {
    engine::need(named(name).getComponent<engine::Animation>(), "panel has no animation").play();
}

void showoptions2::enableAnimation(std::string_view name, bool on) const {
    engine::need(named(name).getComponent<engine::Animation>(), "panel has no animation")
        .setEnabled(on);
}

void showoptions2::destroyChildren(std::string_view name) const {
    // Held in a list of its own, so destroying the children does not disturb the loop.
    const std::vector<engine::GameObject*> pieces = named(name).children();
    for (engine::GameObject* c : pieces) destroy(c);
}

void showoptions2::destroyTagged(std::string_view tag) const {
    // No object with the tag means nothing to do, unlike the named steps, which throw.
    for (engine::GameObject* o : scene().findAllWithTag(tag)) destroy(o);
}

void showoptions2::ask(engine::GameObject& to, std::string_view method,
                       std::string_view owner) const {
    // A result of 0 means no component answered. That is only logged, so the action goes on with
    // its next step; owner serves the log text alone.
    if (to.sendMessage(method) == 0)
        engine::log("showopti: ", owner, ".", method, " skipped, \"", to.name(),
                    "\" has no one to do it yet");
}

// Methods defined in the sibling showoptions2 files are registered here too, so a new button
// method needs its line in this list wherever its body lives.
REGISTER_COMPONENT(showoptions2) {
    REGISTER_FIELD(shownumber);
    REGISTER_FIELD(mapcamera);
    REGISTER_FIELD(partscamera);
    REGISTER_FIELD(contentlevels);
    REGISTER_FIELD(kirjotusviesti);
    REGISTER_FIELD(kirjotusviesti2);
    REGISTER_FIELD(levelnum2);
    REGISTER_FIELD(respawns);
    REGISTER_FIELD(count);
    REGISTER_FIELD(karttanakyy);
    REGISTER_FIELD(decalonyt);
    REGISTER_FIELD(koko1);
    REGISTER_FIELD(koko2);
    c.method("showopti", &showoptions2::showopti);
    c.method("hideoptions", &showoptions2::hideoptions);
    c.method("naytasettingsmenuaa", &showoptions2::naytasettingsmenuaa);
    c.method("piilotamenuaa", &showoptions2::piilotamenuaa);
    c.method("naytakarttaa", &showoptions2::naytakarttaa);
    c.method("aktivoisprayy", &showoptions2::aktivoisprayy);
    c.method("piilotakarttaa", &showoptions2::piilotakarttaa);
    c.method("vaihanimi", &showoptions2::vaihanimi);
    c.method("tallennastatusmessage", &showoptions2::tallennastatusmessage);
    c.method("kirjotaviesti", &showoptions2::kirjotaviesti);
    c.method("liikutaoik", &showoptions2::liikutaoik);
    c.method("liikutaylos", &showoptions2::liikutaylos);
    c.method("liikutaalas", &showoptions2::liikutaalas);
    c.method("liikutavas", &showoptions2::liikutavas);
    c.method("valitsedecal", &showoptions2::valitsedecal);
    c.method("maaliharmaa", &showoptions2::maaliharmaa);
    c.method("showpaintbuywindow", &showoptions2::showpaintbuywindow);
    c.method("ostamaalinyt", &showoptions2::ostamaalinyt);
    c.method("isonnadecal", &showoptions2::isonnadecal);
    c.method("pienennadecal", &showoptions2::pienennadecal);
    c.method("kaannadecal", &showoptions2::kaannadecal);
    c.method("flippaadecal", &showoptions2::flippaadecal);
    c.method("ostadecalnyt", &showoptions2::ostadecalnyt);
    c.method("avaaspecialmenu", &showoptions2::avaaspecialmenu);
    c.method("ostaspecialpaintnyt", &showoptions2::ostaspecialpaintnyt);
    c.method("suljespecial", &showoptions2::suljespecial);
    c.method("kohdilleenparts", &showoptions2::kohdilleenparts);
    c.method("kohdilleenpaint", &showoptions2::kohdilleenpaint);
    c.method("kohdilleenclothes", &showoptions2::kohdilleenclothes);
    c.method("lataamunmopo", &showoptions2::lataamunmopo);
    c.method("garageenmenusta", &showoptions2::garageenmenusta);
    c.method("showgaragemenu", &showoptions2::showgaragemenu);
    c.method("piilotagaragemenu", &showoptions2::piilotagaragemenu);
    c.method("piilotamoponinfo", &showoptions2::piilotamoponinfo);
    c.method("piilotakatteet", &showoptions2::piilotakatteet);
    c.method("piilotarunko", &showoptions2::piilotarunko);
    c.method("piilotavanteet", &showoptions2::piilotavanteet);
}

}  // namespace game
