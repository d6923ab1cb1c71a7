#include "game/modes/levelcalculator.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/common/saturating.h"
#include "game/garage/bikebutton.h"

namespace game {

namespace {

constexpr int kTopLevel = 10;
// Where each level starts; level 1 also takes everything below 5000.
constexpr int kLevelStart[kTopLevel] = {0,      5000,   10000,  20000,   50000,
                                        150000, 250000, 500000, 1500000, 5000000};
constexpr int kTopLevelCeiling = 50000000;
// The top level's bar after a level-up: big enough never to fill.
constexpr float kTopLevelBarMax = 9999999;
constexpr float kMultiplierStart = 0.01f;
constexpr float kMultiplierCap = 10000000;

// Experience totals live in 32-bit keys. A long career at the top level (every award adds
// the whole total to "totalexp") would run past that, so sums stop at the ends of the range
// (saturated) instead of turning negative.

std::string number(int v) {
    return engine::formatInt(v);
}

// "#": nearest whole number, halves away from zero, nothing at all for 0.
std::string whole(float v) {
    return engine::formatPattern(v, "#");
}

}  // namespace

int levelcalculator::levelOf(int exp) {
    int level = 1;
    for (int i = 1; i < kTopLevel; ++i)
        if (exp >= kLevelStart[i]) level = i + 1;
    return level;
}

int levelcalculator::nextLevelExp(int level) {
    if (level >= 1 && level < kTopLevel) return kLevelStart[level];
    return kTopLevelCeiling;
}

int levelcalculator::gainOf(float amount) {
    // Single precision on purpose: 0.35 x 10 is exactly 3.5 as a float and goes to 4.
    const float scaled = amount * 10.0f;
    if (std::isnan(scaled)) return 0;
    if (scaled >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (scaled <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(std::nearbyint(scaled));  // default rounding: ties to even
}

const char* levelcalculator::benefitsOf(int level) {
    switch (level) {
        case 2:
        case 3:
        case 5:
            return "+Wheelie endurance 20%\n+Coin multiplier 10%\n+New parts";
        case 4:
        case 7:
        case 9:
            return "+Wheelie endurance 20%\n+Coin multiplier 10%\n+New trick";
        default:
            return "+Wheelie endurance 20%\n+Coin multiplier 10%";
    }
}

int levelcalculator::laskelevel(int exp) {
    laskettavalevel = levelOf(exp);
    return laskettavalevel;
}

int levelcalculator::palautamaxexp(int level) {
    laskettavaexpa = nextLevelExp(level);
    return laskettavaexpa;
}

engine::Slider& levelcalculator::bar() const {
    return engine::need(levelslider->getComponent<engine::Slider>(), "level bar has no slider");
}

void levelcalculator::setText(const engine::Ref<engine::GameObject>& o, std::string s) const {
    engine::need(o->getComponent<engine::Text>(), "level text has no text").text = std::move(s);
}

void levelcalculator::start() {
    mopo = prefs().getInt(keys::mopo);
    myexp = prefs().getInt(keys::exp);
    mylevel = laskelevel(myexp);
    setText(levelnumero, number(mylevel));
    expaanextleveleliin = palautamaxexp(mylevel);

    // Every trick is open from the start in a ride; the garage's trick menu stays as it is.
    if (scene().buildIndex() != 0)
        for (int i = 1; i <= 3; ++i)
            engine::need(trickmenu->child(i)->getComponent<engine::Button>(),
                         "trick menu entry has no button")
                .interactable = true;

    engine::Slider& b = bar();
    if (mylevel <= 1) {
        b.maxValue = 5000;
        b.setValue(static_cast<float>(myexp));
        setText(levelexpanumero, number(myexp) + "/" + number(expaanextleveleliin));
    } else if (mylevel < kTopLevel) {
        // The bar counts what was gained within the level against the next level's absolute
        // experience.
        b.maxValue = static_cast<float>(expaanextleveleliin);
        const int within = myexp - palautamaxexp(mylevel - 1);
        b.setValue(static_cast<float>(within));
        setText(levelexpanumero, number(within) + "/" + number(expaanextleveleliin));
    } else {
        b.maxValue = 1;
        b.setValue(1);
        setText(levelexpanumero, number(myexp - palautamaxexp(mylevel - 1)));
    }

    nayttaamenun = 0;
    prefs().setInt(keys::currentlevel, mylevel);
}

void levelcalculator::award(int base, float amount, bool expFirst) {
    mynewexp = saturated(int64_t{base} + gainOf(amount));
    mynewlevel = laskelevel(mynewexp);
    runnaalevua = mynewlevel > mylevel ? 1 : 2;
    // "totalexp" grows by the new total, not by the gain; the backend posts it as it is.
    const int total = saturated(int64_t{prefs().getInt(keys::totalexp)} + mynewexp);
    if (expFirst) prefs().setInt(keys::exp, mynewexp);
    prefs().setInt(keys::totalexp, total);
    if (!expFirst) prefs().setInt(keys::exp, mynewexp);
}

void levelcalculator::laske(float amount) {
    // An award during a running animation starts from the newest total.
    if (runnaalevua != 0) myexp = mynewexp;
    award(myexp, amount, false);
}

void levelcalculator::laskemoninpeliin(float amount) {
    award(myexp, amount, true);
}

void levelcalculator::growMultiplier() {
    if (multiplier < kMultiplierCap) multiplier += multiplier * 0.05f;
}

void levelcalculator::fixedUpdate() {
    if (runnaalevua == 1)
        riseStep();
    else if (runnaalevua == 2)
        stayStep();
}

void levelcalculator::riseStep() {
    engine::Slider& b = bar();
    growMultiplier();
    b.setValue(b.value() + multiplier);
    const float shown = static_cast<float>(myexp) + multiplier;
    setText(levelexpanumero, whole(shown) + "/" + number(expaanextleveleliin));

    if (shown >= static_cast<float>(expaanextleveleliin)) {
        runnaalevua = 0;
        engine::Ref<engine::GameObject> panel = find(names::levelupparent);
        panel->child(0)->setActive(true);
        setText(find(names::textLevel), number(mynewlevel));
        panel->setLocalPosition({0, 0, 0});
        setText(levelnumero, number(mynewlevel));

        // One level per award, however many thresholds the total passed: the next award
        // raises the next one.
        mylevel += 1;
        myexp = mynewexp;
        expaanextleveleliin = palautamaxexp(mylevel);
        if (mylevel < kTopLevel) {
            b.maxValue = static_cast<float>(expaanextleveleliin);
            setText(levelexpanumero, number(mynewexp - palautamaxexp(mylevel - 1)) + "/" +
                                         number(expaanextleveleliin));
        } else {
            b.maxValue = kTopLevelBarMax;
            setText(levelexpanumero, number(mynewexp - palautamaxexp(mylevel - 1)));
        }
        b.setValue(static_cast<float>(mynewexp - palautamaxexp(mylevel - 1)));
        nayttaamenun = 0;
        multiplier = kMultiplierStart;
    }

    setText(lvluptekstia, benefitsOf(mylevel));
}

void levelcalculator::stayStep() {
    engine::Slider& b = bar();
    const std::string next = "/" + number(expaanextleveleliin);
    if (mylevel <= 1 && b.value() < static_cast<float>(mynewexp)) {
        b.setValue(b.value() + multiplier);
        growMultiplier();
        setText(levelexpanumero, whole(static_cast<float>(myexp) + multiplier) + next);
        return;
    }
    if (mylevel > 1 && mylevel < kTopLevel &&
        b.value() < static_cast<float>(mynewexp - laskettavaexpa)) {
        b.setValue(b.value() + multiplier);
        growMultiplier();
        setText(levelexpanumero,
                whole(static_cast<float>(myexp - laskettavaexpa) + multiplier) + next);
        return;
    }

    // The bar got there (or the top level, which has no bar to climb): exact numbers.
    if (mylevel <= 1) {
        setText(levelexpanumero, whole(static_cast<float>(mynewexp)) + next);
    } else if (mylevel < kTopLevel) {
        const int within = mynewexp - palautamaxexp(mylevel - 1);
        setText(levelexpanumero, number(within) + next);
        b.setValue(static_cast<float>(within));
    } else {
        setText(levelexpanumero, whole(static_cast<float>(mynewexp)));
        b.setValue(static_cast<float>(mynewexp));
    }
    endAnimation();
}

void levelcalculator::endAnimation() {
    runnaalevua = 0;
    multiplier = kMultiplierStart;
    nayttaamenun = 0;
    myexp = mynewexp;
}

void levelcalculator::piilota() {
    obj().setActive(false);
}

void levelcalculator::sulje() {
    obj().setActive(false);
}

void levelcalculator::paivittilevelinvarikolla() {
    engine::need(find(names::upgradebutton)->getComponent<engine::Button>(),
                 "upgradebutton has no button")
        .interactable = true;
    find(names::levelupparent)->setLocalPosition({9990, 9990, 0});
    engine::need(find(keys::numbered(names::slot, mopo))->getComponent<bikebutton>(),
                 "the bike-list entry has no button")
        .laskeuppitiedot2();
}

REGISTER_COMPONENT(levelcalculator) {
    using L = levelcalculator;
    REGISTER_FIELD(mylevel);
    REGISTER_FIELD(myexp);
    REGISTER_FIELD(expaanextleveleliin);
    REGISTER_FIELD(mynewlevel);
    REGISTER_FIELD(mynewexp);
    REGISTER_FIELD(laskettavalevel);
    REGISTER_FIELD(laskettavaexpa);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(levelslider);
    REGISTER_FIELD(lvluptekstia);
    REGISTER_FIELD(levelnumero);
    REGISTER_FIELD(levelexpanumero);
    REGISTER_FIELD(runnaalevua);
    REGISTER_FIELD(multiplier);
    REGISTER_FIELD(nayttaamenun);
    REGISTER_FIELD(trickmenu);
    c.method("laske", &L::laske);
    c.method("laskemoninpeliin", &L::laskemoninpeliin);
    c.method("piilota", &L::piilota);
    c.method("sulje", &L::sulje);
    c.method("paivittilevelinvarikolla", &L::paivittilevelinvarikolla);
    c.method("leveluppaavarikolla", &L::leveluppaavarikolla);
    c.method("paivitavarikolle", &L::paivitavarikolle);
}

}  // namespace game
