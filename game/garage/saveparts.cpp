/*
 * Runs the selection and purchase of coin parts for one moped. loadparts fills the levels from the
 * stored keys with all prices at 0, and a level button then changes one level and its price
 * through level() and price() and calls check for the new total. savepartsnow pays and stores the
 * whole selection, then avaalukot opens the buttons that the paid flags allow. loadedFor_ ties the
 * selection to its moped, and belongTo compares against it before a press or a purchase goes on.
 */
#include "game/garage/saveparts.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/garage/coin_parts.h"
#include "game/garage/rendercamera.h"
#include "game/ridestart/sound1.h"

namespace game {

namespace cp = coin_parts;

namespace {

int shownMoped(const engine::Component& c) {
    return engine::need(c.find(names::renderplace)->getComponent<rendercamera>(),
                        "no garage controller")
        .mopo;
}

// The stored order of the purchase and the paid-flag check.
constexpr int kStoreOrder[] = {cp::exhaust, cp::rims, cp::brakes, cp::suspension, cp::turbo,
                               cp::nitro};

}  // namespace

// Returns a reference, so callers both read and assign through it. A category not listed ends at
// nitro; price() has the same cases, and the two must stay in step.
int& saveparts::level(int category) {
    switch (category) {
        case cp::rims:
            return rim;
        case cp::exhaust:
            return exhaust;
        case cp::brakes:
            return brake;
        case cp::suspension:
            return suspension;
        case cp::turbo:
            return turbo;
        default:
            return nitro;
    }
}

int& saveparts::price(int category) {
    switch (category) {
        case cp::rims:
            return prize2;
        case cp::exhaust:
            return prize;
        case cp::brakes:
            return prize3;
        case cp::suspension:
            return prize4;
        case cp::turbo:
            return prize5;
        default:
            return prize6;
    }
}

int saveparts::total() const {
    // Six prices of at most 5000 * 32 each: no overflow.
    return prize + prize2 + prize3 + prize4 + prize5 + prize6;
}

void saveparts::priceLabel(const std::string& text) {
    setLabel(engine::need(obj().child(1), "buy button has no price text"), text);
}

void saveparts::check() {
    priceLabel(std::to_string(total()));
}

void saveparts::belongTo(int moped) {
    // The argument only decides whether to load. loadLevels asks the garage controller for the
    // moped itself, so callers pass the moped on the stand.
    if (loadedFor_ == moped) return;
    loadLevels();
    // The press or purchase goes on with the moped's levels even when no preview moped shows.
    try {
        showLoaded();
    } catch (const engine::MissingObject&) {
    }
}

void saveparts::loadLevels() {
    mopo = shownMoped(*this);
    const int n = mopo;
    for (int c = 0; c < cp::kCategories; ++c) level(c) = prefs().getInt(cp::levelKey(n, c));
    // Levels the moped already has cost nothing, so only presses made after the load add to the
    // total.
    for (int c = 0; c < cp::kCategories; ++c) price(c) = 0;
    // Set last, so it names this moped only once its levels and prices are all in place.
    loadedFor_ = n;
}

void saveparts::showLoaded() {
    for (int c : {cp::exhaust, cp::rims, cp::brakes, cp::nitro, cp::turbo, cp::suspension}) {
        // A copy, so showing level 1 for a part that was never bought does not put level 1 into
        // the selection.
        int l = level(c);
        // Exhaust, rims and brakes show their first level for none bought; the others keep
        // what the moped shows.
        if (l == 0 && (c == cp::exhaust || c == cp::rims || c == cp::brakes)) l = 1;
        if (l >= 1 && l <= cp::kTopLevel) cp::show(*this, c, l);
    }
    cp::alignRearWheel(*this);
}

void saveparts::loadparts() {
    // The whole selection is the moped's before any piece is shown: a preview that cannot
    // show a piece must not leave another moped's levels to be bought here.
    loadLevels();
    showLoaded();
}

void saveparts::savepartsnow() {
    // Must come before the total. If the selection belonged to another moped, it is replaced by
    // this one's stored levels at price 0, so the purchase costs nothing and writes the same
    // levels back.
    belongTo(shownMoped(*this));
    engine::Prefs& p = prefs();
    coins = p.getInt(keys::coins);
    const int cost = total();
    if (coins >= cost) {
        coins -= cost;
        p.setInt(keys::coins, coins);
        mopo = shownMoped(*this);
        const int n = mopo;
        // Stores all categories, changed or not, and sets the paid flag of exactly the level
        // selected in each.
        for (int c : kStoreOrder) {
            p.setInt(cp::levelKey(n, c), level(c));
            p.setInt(cp::paidKey(n, c, level(c)), 1);
        }
        p.setInt(keys::mopo, n);
        engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitaosto();
        setLabel(*find(keys::coins), engine::formatCoins(coins));
        priceLabel("");
        // The levels stay selected but are now paid, so a second press costs 0.
        for (int c = 0; c < cp::kCategories; ++c) price(c) = 0;
    }
    // Runs after a refused purchase too; it depends only on the stored flags.
    avaalukot();
}

void saveparts::avaalukot() {
    const int n = mopo;
    engine::GameObject& menu = *find(names::partsmenu);
    for (int c : kStoreOrder) {
        auto paid = [&](int l) { return prefs().getInt(cp::paidKey(n, c, l)) == 1; };
        // The highest paid level decides, and one more is opened. With level 3 paid, buttons 2 to
        // 4 open; with 4 or 5 paid, all up to 5. With none of 2 to 5 paid the loop does not run,
        // and the buttons keep their state.
        const int upTo = paid(5) || paid(4) ? 5 : paid(3) ? 4 : paid(2) ? 3 : 1;
        // The category number is also the child index in the parts menu, so the rows there must
        // follow the coin_parts numbering.
        engine::GameObject& row = engine::need(menu.child(c), "no category row");
        for (int l = 2; l <= upTo; ++l)
            engine::need(engine::need(row.child(l), "no level button").getComponent<engine::Button>(),
                         "level button has no button")
                .interactable = true;
    }
}

void saveparts::clear() {
    clearprizes();
    priceLabel("0");
    cp::only(*find("putkenpaikka1"), 0, 0, 4);
    cp::only(*find("WheelBack1"), 1, 1, 5);
    cp::only(*find("WheelFront1"), 0, 0, 4);
    cp::only(*find("chassisparent"), 0, 0, 4);
    cp::alignRearWheel(*this);
}

void saveparts::clearprizes() {
    // Resets the levels as well as the prices. This touches only the selection, not the stored
    // keys.
    for (int c = 0; c < cp::kCategories; ++c) level(c) = price(c) = 0;
}

REGISTER_COMPONENT(saveparts) {
    using S = saveparts;
    REGISTER_FIELD(exhaust);
    REGISTER_FIELD(rim);
    REGISTER_FIELD(suspension);
    REGISTER_FIELD(turbo);
    REGISTER_FIELD(nitro);
    REGISTER_FIELD(brake);
    REGISTER_FIELD(prize);
    REGISTER_FIELD(prize2);
    REGISTER_FIELD(prize3);
    REGISTER_FIELD(prize4);
    REGISTER_FIELD(prize5);
    REGISTER_FIELD(prize6);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(coins);
    c.method("loadparts", &S::loadparts);
    c.method("check", &S::check);
    c.method("savepartsnow", &S::savepartsnow);
    c.method("avaalukot", &S::avaalukot);
    c.method("clear", &S::clear);
    c.method("clearprizes", &S::clearprizes);
}

}  // namespace game
