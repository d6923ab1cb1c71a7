/*
 * Sells and switches the tuning levels, 1 to 10, of one part kind on one moped. Two levels are
 * kept in the preferences: the one in use and the highest one paid for. At the paid level a click
 * buys the next; below it, a click climbs back for free, and minuspower() steps down without
 * losing what was paid. start() and check() load both levels and set the labels, and one of them
 * must run before a click, which relies on the loaded levels and price.
 */
#include "game/garage/buyupgrade.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/common/saturating.h"
#include "game/ridestart/sound1.h"

namespace game {

namespace {

constexpr int kTopLevel = 10;
constexpr std::string_view kPaidPart = "paidpart";
const char* const kKinds[] = {"motor", "rpm", "suspension", "turbo"};

}  // namespace

// The price is the base plus 30% of it times paid + 1: base 3000 at paid level 1 gives 3000 + 3000
// * 2 * 0.3 = 4800.
int buyupgrade::levelPrice(int base, int paid) {
    // A stored level can be any number: the price stops at the int limit instead of wrapping.
    const float r = static_cast<float>(int64_t{base} * (int64_t{paid} + 1)) * 0.3f;
    return saturatingAdd(base, engine::mathf::roundToInt(r));
}

std::string buyupgrade::priceText(long long price) {
    std::string digits = std::to_string(price < 0 ? -price : price);
    if (price < 1000 && price > -1000) return std::to_string(price);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever the count of digits left is a multiple of three: 4800 becomes
        // "4 800", 1234567 becomes "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return price < 0 ? "-" + out : out;
}

std::string buyupgrade::usedKey() const {
    // A kind outside the table keeps the motor's word.
    const char* k = isrpm >= 0 && isrpm < 4 ? kKinds[isrpm] : kKinds[0];
    // Moped 7 with isrpm 2 gives "mopo7suspension", and its paid level sits under
    // "mopo7suspensionpaid". Levels already saved are found by these words, so changing one loses
    // them.
    return "mopo" + std::to_string(bikenumber) + k;
}

std::string buyupgrade::paidKey() const {
    return usedKey() + "paid";
}

void buyupgrade::turboSize() {
    if (isrpm != 3 || (bikenumber != 15 && bikenumber != 16)) return;
    // Level 10 gives 0.6 + 0.21 = 0.81; the third axis stays at 0.6.
    const float s = 0.6f + 0.021f * static_cast<float>(level);
    find("turbo2")->setLocalScale({s, s, 0.6f});
}

void buyupgrade::stepDown(bool shown) {
    obj().child(3)->setActive(shown);
}

void buyupgrade::levelLabel() {
    setLabel(*obj().child(2), std::to_string(level) + " / 10");
}

void buyupgrade::priceLabel(const std::string& text) {
    setLabel(*obj().child(0), text);
}

void buyupgrade::readLevels() {
    level = prefs().getInt(usedKey());
    paidlevel = prefs().getInt(paidKey());
    turboSize();
    if (level == 0) level = 1;
    if (paidlevel == 0) paidlevel = 1;
}

// Below the top level: the next level's price at the paid level, nothing to pay below it.
void buyupgrade::nextPrice() {
    if (level == paidlevel) {
        prize = levelPrice(originalprize, paidlevel);
        priceLabel(priceText(prize));
    } else {
        prize = 0;
        priceLabel("0");
    }
}

void buyupgrade::labels() {
    if (level < kTopLevel) {
        nextPrice();
        levelLabel();
    } else {
        priceLabel("MAX");
        setLabel(*obj().child(2), "10 / 10");
    }
}

void buyupgrade::start() {
    // Saved first, because labels() may overwrite prize with the next level's price, and later
    // prices start from the base.
    originalprize = prize;
    readLevels();
    labels();
    if (level > 1) stepDown(true);
}

void buyupgrade::check() {
    const int base = bikenumber < 5    ? 3000
                     : bikenumber < 10 ? 6000
                     : bikenumber < 20 ? 10000
                                       : 30000;
    prize = originalprize = base;
    readLevels();
    labels();
    // Unlike start(), this also hides the button, which may still be showing from before.
    stepDown(level > 1);
}

void buyupgrade::click() {
    engine::Prefs& p = prefs();
    coins = p.getInt(keys::coins);
    if (level >= kTopLevel) return;
    if (level == paidlevel && coins >= prize) {
        level = paidlevel = level + 1;
        paidpart = p.getInt(kPaidPart) + 1;
        p.setInt(kPaidPart, paidpart);
        engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitaosto();
        p.setInt(usedKey(), level);
        p.setInt(paidKey(), paidlevel);
        turboSize();
        // The payment must come before prize is replaced with the next price. With base 3000, paid
        // level 1 and 5000 coins, this leaves 200 and the next price is 5700.
        coins -= prize;
        p.setInt(keys::coins, coins);
        setLabel(*find(keys::coins), engine::formatCoins(coins));
        if (level == kTopLevel) {
            priceLabel("MAX");
            setLabel(*obj().child(2), "10 / 10");
        } else {
            prize = levelPrice(originalprize, paidlevel);
            priceLabel(priceText(prize));
            levelLabel();
        }
    } else if (level < paidlevel) {
        // This level is already paid for, so the wallet and the paid level stay as they are.
        ++level;
        engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitaalennus();
        p.setInt(usedKey(), level);
        turboSize();
        if (level == kTopLevel) {
            prize = 0;
            priceLabel("MAX");
        } else {
            nextPrice();
        }
        levelLabel();
    }
    if (level > 1) stepDown(true);
}

void buyupgrade::minuspower() {
    if (level > 1) {
        --level;
        prize = 0;
        priceLabel("0");
        levelLabel();
        prefs().setInt(usedKey(), level);
        turboSize();
        engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitaalennus();
        // Level 1 is the floor, so the step-down button stays until it is reached and is then
        // hidden.
        if (level > 1) return;
    }
    stepDown(false);
}

REGISTER_COMPONENT(buyupgrade) {
    using B = buyupgrade;
    REGISTER_FIELD(isrpm);
    REGISTER_FIELD(prize);
    REGISTER_FIELD(originalprize);
    REGISTER_FIELD(level);
    REGISTER_FIELD(paidlevel);
    REGISTER_FIELD(bikenumber);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(paidpart);
    c.method("click", &B::click);
    c.method("minuspower", &B::minuspower);
    c.method("check", &B::check);
}

}  // namespace game
