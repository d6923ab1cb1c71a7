// The HUD popup family of bikespawn: each operation makes one object from its template under
// "Canvas", places it, writes its text and tunes the popup behaviour it carries. The behaviour
// (coinprefab) then moves and removes it; nothing here keeps a reference to it.
#include "engine/assets/fields.h"
// Each popup names only what differs from its template; the rest keeps the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/coinprefab.h"
#include "game/riding/BikeCamera.h"

namespace game {

namespace {

// The pattern has no decimal part, so a float amount such as coins is written as a whole number.
std::string whole(float v) {
    return engine::formatPattern(v, "#");
}

// A popup that meets a missing piece gives up there, quietly for the caller: a coin grant that
// asked for it goes on.
template <class F>
void quietly(const bikespawn* self, F&& f) {
    // The outcome of the guard is dropped here. createexplosion calls the guard itself because it
    // needs to know whether the body got through.
    engine::guard(self, "popup", std::forward<F>(f));
}

}  // namespace

// An unset template gives nullptr, which callers must test. The canvas is dereferenced directly
// and so must exist; the popup callers run inside the guard for that reason.
engine::GameObject* bikespawn::underCanvas(const engine::Template& t, bool hideFirst) {
    if (!t) return nullptr;
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject* o = instantiate(t, canvas.position(), canvas.rotation());
    // Needs a template with at least one child. Child 0 is switched off before the object goes
    // under the canvas.
    if (hideFirst) o->child(0)->setActive(false);
    o->setParent(&canvas, false);
    // Zero is the resting place for callers that set no position, such as the loading overlays;
    // atLocal, atScreen and icon move the object afterwards.
    o->setLocalPosition({0, 0, 0});
    return o;
}

// Variant for a template known by name. It has no empty-template test, so the name must lead to an
// existing template.
engine::GameObject* bikespawn::underCanvas(std::string_view templateName) {
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject* o = instantiate(templateName, canvas.position(), canvas.rotation());
    o->setParent(&canvas, false);
    o->setLocalPosition({0, 0, 0});
    return o;
}

// Writes just the differences given in the Popup. An unset optional, a font size of 0 and an empty
// tag each leave the template's own value in place.
void bikespawn::finish(engine::GameObject& o, const Popup& p) {
    // The test is whether a text was given, not whether it has content: an empty string still
    // replaces the template's label.
    if (p.text) setLabel(p.textOnFirstChild ? *o.child(0) : o, *p.text);
    if (p.fontSize) setLabelFontSize(o, p.fontSize);
    if (!p.tag.empty()) o.setTag(p.tag);
    // The behaviour is fetched only when one of its values is to change, so a template without it
    // can still show a plain text.
    if (p.mode || p.mytime || p.maxtime) {
        // The type needs its full name because inside this class coinprefab means the template
        // field.
        auto& b = engine::need(o.getComponent<::game::coinprefab>(), "popup without coinprefab");
        if (p.mode) b.isnewrecord = *p.mode;
        if (p.mytime) b.mytime = *p.mytime;
        if (p.maxtime) b.maxtime = *p.maxtime;
    }
}

// Places the popup on the canvas's vertical middle line, y units from its origin: -140 and 140 lie
// equally far on opposite sides. The Popup is taken by value, so each caller can build it in
// place.
void bikespawn::atLocal(const engine::Template& t, float y, Popup p) {
    quietly(this, [&] {
        engine::GameObject* o = underCanvas(t, p.hideFirst);
        if (!o) return;
        o->setLocalPosition({0, y, 0});
        finish(*o, p);
    });
}

// fx and fy are fractions of the screen size. On a 1920 by 1080 screen, 0.9 and 0.5 give the point
// 1728, 540. The size is read at each call, so a changed resolution counts from the next popup on.
void bikespawn::atScreen(const engine::Template& t, float fx, float fy, Popup p) {
    quietly(this, [&] {
        engine::GameObject* o = underCanvas(t, p.hideFirst);
        if (!o) return;
        auto& screen = engine().system<engine::Screen>();
        // Sets the scene position and not the local one, replacing the zero that underCanvas left.
        o->setPosition(
            {fx * static_cast<float>(screen.width()), fy * static_cast<float>(screen.height()), 0});
        finish(*o, p);
    });
}

// HUD icons carry their text two levels down, on the first child of the first child, so they
// cannot go through finish. Without a text those children are not touched and need not exist.
void bikespawn::icon(const engine::Template& t, float y, const char* name,
                     std::optional<std::string> text) {
    quietly(this, [&] {
        engine::GameObject* o = underCanvas(t);
        if (!o) return;
        o->setLocalPosition({0, y, 0});
        if (text) setLabel(*o->child(0)->child(0), *text);
        o->setName(name);
    });
}

// ---------------------------------------------------------------- table A

void bikespawn::spawncoins() {
    // The methods here take their numbers from fields, so the caller sets coins before the call.
    // The text is built at once, and a later change of coins does not reach a popup already shown.
    atScreen(coinprefab, 0.9f, 0.5f, {.text = whole(coins)});
}
void bikespawn::spawncoinsflip() {
    // An empty Popup keeps the template's own text and timing.
    atScreen(coinprefabflip, 0.9f, 0.5f, {});
}
void bikespawn::spawncoinssuttauss() {
    atScreen(coinprefabsuttaus, 0.9f, 0.5f, {.text = whole(coins)});
}
void bikespawn::spawncoinscheckpoint() {
    atScreen(coinprefabcheckpoint, 0.9f, 0.3f, {});
}
void bikespawn::spawncoinscheckpointb() {
    // Display only: the amounts are fixed text and no coins are granted here. The empty middle
    // line keeps the two numbers apart.
    atScreen(coinprefabcheckpoint, 0.9f, 0.3f, {.text = "500\n\n10"});
}
void bikespawn::spawncoinscheckpointc() {
    atScreen(coinprefabcheckpoint, 0.9f, 0.3f, {.text = "500\n\n25"});
}
void bikespawn::spawncoinscheckpointd() {
    atScreen(coinprefabcheckpoint, 0.9f, 0.3f, {.text = "500\n\n50"});
}
void bikespawn::spawncoinsendo() {
    // Same template and amount as spawncoins, at 0.3 of the height instead of 0.5, so the two do
    // not start on the same spot.
    atScreen(coinprefab, 0.9f, 0.3f, {.text = whole(coins)});
}
// The three message popups differ only in height: 0.4, 0.6 and 0.8 of the screen, which is 432,
// 648 and 864 on a height of 1080. The caller puts the text in viesti first, and it goes on the
// template's first child.
void bikespawn::spawnviesti1() {
    atScreen(coinprefabviesti, 0.85f, 0.4f,
             {.text = viesti, .textOnFirstChild = true, .mytime = -100});
}
void bikespawn::spawnviesti2() {
    atScreen(coinprefabviesti, 0.85f, 0.6f,
             {.text = viesti, .textOnFirstChild = true, .mytime = -100});
}
void bikespawn::spawnviesti3() {
    atScreen(coinprefabviesti, 0.85f, 0.8f,
             {.text = viesti, .textOnFirstChild = true, .mytime = -100});
}
void bikespawn::spawndailybonus() {
    atScreen(coinprefabbonus, 0.9f, 0.6f, {});
}
void bikespawn::spawnshiftcoins() {
    atScreen(coinprefabshift, 0.9f, 0.6f, {});
}
void bikespawn::spawnshiftcoins2() {
    // Its own template and height, and the one shift popup that changes mytime.
    atScreen(coinprefaballgears, 0.9f, 0.4f, {.mytime = -200});
}
void bikespawn::spawncoinsstats() {
    const int b = scene().buildIndex();
    // In build indexes 4 and 5 the text sits further to the side: on a 1920 wide screen x is 576
    // there and 960 elsewhere.
    atScreen(coinprefab, (b == 4 || b == 5) ? 0.3f : 0.5f, 0.9f,
             {.text = stats,
              .hideFirst = true,
              .mode = ::game::coinprefab::kStay,
              .mytime = -300,
              .fontSize = 16,
              .tag = "coinprefab2"});
}
// Cannot use atScreen, because the template is picked by name and x is not a share of the width.
// The total comes from the stored coins and not from the coins field.
void bikespawn::spawnnaytacoinit() {
    quietly(this, [&] {
        engine::GameObject* o = underCanvas(names::coinprefaball);
        // Both coordinates come from the screen height, as the HUD corner was laid out.
        const float h = static_cast<float>(engine().system<engine::Screen>().height());
        // With a height of 1080 this is the point 756, 1026, whatever the width.
        o->setPosition({0.7f * h, 0.95f * h, 0});
        finish(*o, {.text = "Total: " + std::to_string(prefs().getInt(keys::coins)),
                    .mode = ::game::coinprefab::kStay});
    });
}

// ---------------------------------------------------------------- table B

void bikespawn::spawnhidden() {
    atLocal(coinprefab, -160, {.text = "20 000"});
}
void bikespawn::spawncoinsexp() {
    atLocal(coinprefab, 0, {.text = "+ 5 s. time", .hideFirst = true});
}
void bikespawn::spawncoinsexp2() {
    atLocal(coinprefab, 140, {.text = "Lost 50 Exp"});
}
// Takes the name as an argument instead of reading it from a field.
void bikespawn::uuskunkku(std::string nimi) {
    atLocal(coinprefab, 0, {.text = "Lost crown to\n" + nimi, .hideFirst = true, .fontSize = 24});
}
void bikespawn::spawncoinsbowling() {
    atLocal(coinprefab, -140, {.text = "Bowling +100 Coins"});
}
void bikespawn::spawncoinsrobbery() {
    atLocal(coinprefab, -140, {.text = "Catch +1000 coins"});
}
void bikespawn::spawncoinsbowling2() {
    atLocal(coinprefab, -140, {.text = "Moped cathched"});
}
void bikespawn::spawncoinsbowling3() {
    atLocal(coinprefab, -140, {.text = "Moped cathched! + 100 coins"});
}
void bikespawn::spawncantpaint() {
    atLocal(coinprefab, -140, {.text = "Cant paint police"});
}
void bikespawn::spawncoinsnear() {
    atLocal(coinprefab, -140, {.text = "Near wheelie +200 Coins"});
}
void bikespawn::spawncoinsjaikiinni() {
    atLocal(coinprefab, -140, {.text = "Wasted"});
}
void bikespawn::spawncoinssaikiinni() {
    atLocal(coinprefab, -140, {.text = "Catch player +100 coins"});
}
void bikespawn::spawncoinslevel() {
    atLocal(coinprefab, 0, {.text = "Level complete! +500 Coins"});
}
void bikespawn::spawncoinsstuntarea() {
    // With coins at 250 the text reads "250 Points!".
    atLocal(coinprefab, 0, {.text = whole(coins) + " Points!"});
}
void bikespawn::spawnhowmanytrick() {
    // The count is shown bare, without a word beside it; the caller sets howmanytrick first.
    atLocal(coinprefab, -140, {.text = engine::formatInt(howmanytrick)});
}
void bikespawn::spawnnearcone() {
    atLocal(coinprefab, -140, {.text = "Near cone bonus", .hideFirst = true});
}
// The three exp popups show 1, 3 and 5 times expkerroin. With expkerroin at 2 they read "+2 exp",
// "+6 exp" and "+10 exp".
void bikespawn::spawnexp() {
    atLocal(coinprefab, -140, {.text = "+" + engine::formatInt(expkerroin) + " exp"});
}
void bikespawn::spawnexp2() {
    // The LL factor makes the product 64 bits wide, so a large expkerroin cannot overflow an int
    // here.
    atLocal(coinprefab, -140, {.text = "+" + engine::formatInt(3LL * expkerroin) + " exp"});
}
void bikespawn::spawnexp3() {
    atLocal(coinprefab, -140, {.text = "+" + engine::formatInt(5LL * expkerroin) + " exp"});
}
// No text is given, so the label is the one in the template; only the height and mytime are set.
void bikespawn::spawndrifttext() {
    atLocal(coinprefab, -140, {.mytime = -200});
}
void bikespawn::spawndrifttext2() {
    // Same result as spawndrifttext, kept as a second name that messages can use.
    atLocal(coinprefab, -140, {.mytime = -200});
}
void bikespawn::spawncoinslap() {
    // The pattern leaves room for one decimal of laptime, which must be set before the call. The
    // coins in the text are not granted here.
    atLocal(coinprefab, 220,
            {.text = "Laptime: " + engine::formatPattern(laptime, "#.#") + " S.\n+10k coins",
             .maxtime = 200});
}
void bikespawn::spawnliput5() {
    // Uses the coinprefabliput template; the reward number is fixed text.
    atLocal(coinprefabliput, 0, {.text = "Reward: 5"});
}
void bikespawn::spawnliput() {
    atLocal(coinprefabliput, 0, {.text = "Reward: 1"});
}
void bikespawn::spawnennatys() {
    // Mode 1 is written into isnewrecord of the popup's behaviour; spawntaski and
    // spawnennatyshajosirengas use the same value.
    atLocal(coinprefab, 0, {.text = "New record!", .hideFirst = true, .mode = 1});
}
void bikespawn::spawntaski() {
    atLocal(coinprefab, 0, {.text = "Task completed!", .hideFirst = true, .mode = 1});
}
void bikespawn::spawnennatyshajosirengas() {
    // Unlike the two popups above, this one leaves the template's first child visible.
    atLocal(coinprefab, 0, {.text = "Tyre explode!", .mode = 1});
}
void bikespawn::getaway() {
    atLocal(coinprefab, 0, {.text = "Got away from cops"});
}
void bikespawn::spawnmaainfo2() {
    // The two-line hint gets a maxtime of 400, twice that of the lap popup at the same height.
    atLocal(
        coinprefab, 220,
        {.text = "Hold Clutch & Throttle.\nThen release Clutch to start drifting", .maxtime = 400});
}
void bikespawn::spawncoinswheelie() {
    atLocal(coinprefab, -220, {.text = "+200 Near wheelie Coins"});
}
void bikespawn::spawnkuluttipensaa() {
    // The gas figure is read from the prefs as stored at this moment. Nothing is subtracted here,
    // so the caller has to store the new amount first.
    atLocal(coinprefab, -220,
            {.text = "+10Km driven\n lost 1 gas" + std::to_string(prefs().getInt(keys::pensa)) +
                     " gas left"});
}
void bikespawn::spawnkuluttipensaa2() {
    // Follows the same rule as the 10 km popup: it shows the stored gas and does not change it.
    atLocal(coinprefab, -220,
            {.text = "+20Km driven\nlost 1 gas" + std::to_string(prefs().getInt(keys::pensa)) +
                     " gas left"});
}
void bikespawn::spawncheckpoint() {
    atLocal(coinprefab, -220, {.text = "+5000 Coins"});
}
void bikespawn::spawnsecretkey() {
    atLocal(coinprefab, -220, {.text = "Secret key!"});
}
void bikespawn::spawnsecretcoin() {
    atLocal(coinprefab, -220, {.text = "+1000 coins"});
}
void bikespawn::spawncheckpoint2() {
    // multicoins is the score shown and must be up to date before the call.
    atLocal(coinprefab, -200,
            {.text = "Lap\n Score: " + engine::formatInt(multicoins), .maxtime = 400});
}
void bikespawn::osuuconeennyt() {
    atLocal(coinprefab, 0, {.text = "Cone! -5 sec", .hideFirst = true});
}
void bikespawn::spawncheckpointreset() {
    atLocal(coinprefab, -100, {.text = "Wasted", .hideFirst = true});
}
void bikespawn::spawnkuljetus() {
    atLocal(coinprefab, -220, {.text = "+2000 Taxi Coins"});
}
void bikespawn::spawntail() {
    atLocal(coinprefab, -220, {.text = "+500 coins"});
}
void bikespawn::spawntail2() {
    atLocal(coinprefab, -220, {.text = "Wheelie bar lost"});
}
void bikespawn::multilavaan() {
    atLocal(coinprefab, -220, {.text = "Wheelie over red"});
}
void bikespawn::multilavaan2() {
    atLocal(coinprefab, 0, {.text = "Wheelie to the end"});
}
void bikespawn::multiendoon() {
    atLocal(coinprefab, -220, {.text = "Endo over blue"});
}
void bikespawn::spawnstuntcoins3() {
    atLocal(coinprefab, -160, {.text = "+50 Clutch bomb!"});
}
void bikespawn::spawnstorebike2() {
    atLocal(coinprefab, -160, {.text = "Repair your bike first"});
}
void bikespawn::spawnstorebike() {
    atLocal(coinprefab, -160, {.text = "You have bike in use\nStore or sell\nold bike first"});
}
void bikespawn::spawnkisaalkaa() {
    atLocal(coinprefab, -160, {.text = "Starting race in 3"});
}
void bikespawn::spawnkisaalkaa2() {
    atLocal(coinprefab, -160, {.text = "Starting race in 2"});
}
void bikespawn::spawnkisaalkaa3() {
    atLocal(coinprefab, -160, {.text = "Starting race in 1"});
}
void bikespawn::spawnottilipun() {
    atLocal(coinprefab, -160, {.text = "Flag captured!"});
}
void bikespawn::spawnmenettilipun() {
    atLocal(coinprefab, -160, {.text = "Flag lost!"});
}
void bikespawn::spawnstuntcoins5() {
    // coins goes through formatFloat here and not through whole, so it is not forced into the
    // whole-number pattern.
    atLocal(coinprefab, -160, {.text = engine::formatFloat(coins) + "+ Tail to ground!"});
}
void bikespawn::spawnratalapi() {
    atLocal(coinprefab, 0, {.text = "Level completed!"});
}
void bikespawn::spawnstuntcoinscircle() {
    atLocal(coinprefab, -160, {.text = "Circle wheelie +500 coins"});
}
void bikespawn::spawnstuntcoinscircle2() {
    // Takes the coinprefabsuttaus template, where the other circle popups use coinprefab.
    atLocal(coinprefabsuttaus, -160, {.text = "Donuts +100 coins"});
}
void bikespawn::spawnstuntcoinscircle3() {
    // The whole text comes from taskicoinii. If that is empty, the template's label is replaced by
    // an empty one.
    atLocal(coinprefab, -160, {.text = taskicoinii});
}
void bikespawn::spawnstuntcoinscircle4() {
    atLocal(coinprefab, -160, {.text = "360 Stoppie +500 coins"});
}
void bikespawn::spawncoinspoltto() {
    // With coins at 300 the text reads "+300 Coins".
    atLocal(coinprefab, -160, {.text = "+" + whole(coins) + " Coins"});
}

// ---------------------------------------------------------------- table C

void bikespawn::makestuntstart() {
    // Shows one more than the field: the default stuntbonus of 2 reads "Stunt bonus x3". Adding
    // 1LL does the sum in 64 bits, so the largest int does not overflow.
    icon(stuntalko, 0, "stuntalko", "Stunt bonus x" + engine::formatInt(stuntbonus + 1LL));
}
void bikespawn::makewobling() {
    icon(woblingicon, 0, "wobling");
}
void bikespawn::newround() {
    // Four of the five icons share the name "wobling", so a search by that name can meet any of
    // them.
    icon(newroundicon, 0, "wobling");
}
void bikespawn::wheeliebonus() {
    // The one icon placed off the canvas's origin.
    icon(wheelieicon, 155, "wobling");
}
void bikespawn::makeroulette() {
    // With the default roulettepalkka of 100 the icon reads "100".
    icon(rouletteicon, 0, "wobling", engine::formatInt(roulettepalkka));
}

// ---------------------------------------------------------------- explosions

void bikespawn::createexplosion() {
    // The result is kept because the text below should appear only when the effect was really
    // made.
    const bool made = engine::guard(this, "popup", [&] {
        // The effect goes to whatever the ride camera follows at this moment.
        engine::GameObject& target =
            *engine::need(find(names::mainCamera)->getComponent<BikeCamera>(), "no BikeCamera")
                 .target;
        engine::GameObject* fx =
            instantiate(names::explosion, target.position(), target.rotation());
        fx->setPosition(target.position());
        fx->setParent(&target, false);
        // Parented first, then set to local zero: the effect sits at the target's origin and moves
        // along with it.
        fx->setLocalPosition({0, 0, 0});
    });
    // Stands outside the guarded block, as atLocal brings its own guard.
    if (made) atLocal(coinprefab, 0, {.text = "Engine fail!", .hideFirst = true});
}

void bikespawn::createexplosiontakarengas() {
    quietly(this, [&] {
        // Without an explosion template the call does nothing; the enemy explosion follows the
        // same rule.
        if (!explosion) return;
        engine::GameObject& canvas = *find(names::canvas);
        engine::GameObject* fx = instantiate(explosion, canvas.position(), canvas.rotation());
        engine::GameObject& wheel = *find(names::wheelBackWheelCollider);
        // The effect goes 0.2 below the wheel collider's position: a wheel at height 0.5 gives
        // 0.3. It gets no parent, so it stays behind when the moped moves on.
        fx->setPosition(wheel.position() - engine::Vec3{0, 0.2f, 0});
        // Clears the rotation taken over from the canvas at creation.
        fx->setLocalEulerAngles({0, 0, 0});
    });
}

void bikespawn::createenemyexplosion() {
    quietly(this, [&] {
        if (!explosion) return;
        engine::GameObject& canvas = *find(names::canvas);
        engine::GameObject* fx = instantiate(explosion, canvas.position(), canvas.rotation());
        // The place object is required, while the enemy itself is optional further down.
        fx->setPosition(find(names::enemyplacee)->position());
        fx->setLocalEulerAngles({0, 0, 0});
        // Passing true keeps the scene position just set, where the engine explosion passes false
        // and then zeroes the local one. With no enemy in the scene the effect stays without a
        // parent.
        if (auto enemy = find(names::enemy)) fx->setParent(enemy.get(), true);
    });
}

void registerPopupMethods(engine::ClassBuilder<bikespawn>& c) {
    using B = bikespawn;
// The macro makes the message name from the method's own name, so the two cannot differ. Renaming
// a method therefore also changes the name that senders must use.
#define POPUP(m) c.method(#m, &B::m)
    POPUP(spawncoins);
    POPUP(spawncoinsflip);
    POPUP(spawncoinssuttauss);
    POPUP(spawncoinscheckpoint);
    POPUP(spawncoinscheckpointb);
    POPUP(spawncoinscheckpointc);
    POPUP(spawncoinscheckpointd);
    POPUP(spawncoinsendo);
    POPUP(spawnviesti1);
    POPUP(spawnviesti2);
    POPUP(spawnviesti3);
    POPUP(spawndailybonus);
    POPUP(spawnshiftcoins);
    POPUP(spawnshiftcoins2);
    POPUP(spawncoinsstats);
    POPUP(spawnnaytacoinit);
    POPUP(spawnhidden);
    POPUP(spawncoinsexp);
    POPUP(spawncoinsexp2);
    // This method takes a string, so its sender has to supply one.
    POPUP(uuskunkku);
    POPUP(spawncoinsbowling);
    POPUP(spawncoinsrobbery);
    POPUP(spawncoinsbowling2);
    POPUP(spawncoinsbowling3);
    POPUP(spawncantpaint);
    POPUP(spawncoinsnear);
    POPUP(spawncoinsjaikiinni);
    POPUP(spawncoinssaikiinni);
    POPUP(spawncoinslevel);
    POPUP(spawncoinsstuntarea);
    POPUP(spawnhowmanytrick);
    POPUP(spawnnearcone);
    POPUP(spawnexp);
    POPUP(spawnexp2);
    POPUP(spawnexp3);
    POPUP(spawndrifttext);
    POPUP(spawndrifttext2);
    POPUP(spawncoinslap);
    POPUP(spawnliput5);
    POPUP(spawnliput);
    POPUP(spawnennatys);
    POPUP(spawntaski);
    POPUP(spawnennatyshajosirengas);
    POPUP(getaway);
    POPUP(spawnmaainfo2);
    POPUP(spawncoinswheelie);
    POPUP(spawnkuluttipensaa);
    POPUP(spawnkuluttipensaa2);
    POPUP(spawncheckpoint);
    POPUP(spawnsecretkey);
    POPUP(spawnsecretcoin);
    POPUP(spawncheckpoint2);
    POPUP(osuuconeennyt);
    POPUP(spawncheckpointreset);
    POPUP(spawnkuljetus);
    POPUP(spawntail);
    POPUP(spawntail2);
    POPUP(multilavaan);
    POPUP(multilavaan2);
    POPUP(multiendoon);
    POPUP(spawnstuntcoins3);
    POPUP(spawnstorebike2);
    POPUP(spawnstorebike);
    POPUP(spawnkisaalkaa);
    POPUP(spawnkisaalkaa2);
    POPUP(spawnkisaalkaa3);
    POPUP(spawnottilipun);
    POPUP(spawnmenettilipun);
    POPUP(spawnstuntcoins5);
    POPUP(spawnratalapi);
    POPUP(spawnstuntcoinscircle);
    POPUP(spawnstuntcoinscircle2);
    POPUP(spawnstuntcoinscircle3);
    POPUP(spawnstuntcoinscircle4);
    POPUP(spawncoinspoltto);
    // Bound here with the other popups, though its body is in bikespawn_praise.cpp; it takes the
    // praise level as its argument.
    POPUP(spawnaakehu);
    POPUP(makestuntstart);
    POPUP(makewobling);
    POPUP(newround);
    POPUP(wheeliebonus);
    POPUP(makeroulette);
    POPUP(createexplosion);
    POPUP(createexplosiontakarengas);
    POPUP(createenemyexplosion);
#undef POPUP
}

}  // namespace game
