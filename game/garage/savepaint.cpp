/*
 * Keeps a running price for three paint choices and turns them into one purchase. loadmopo reads
 * the stored colours of the moped on the stand and resets the prices; paint1, paint2 and paint3
 * each replace one price and refresh the total. savepainttomopo then takes the coins, writes the
 * three colours and reloads the scene. It stores for the moped that loadmopo noted, so loadmopo
 * has to run first.
 */
#include "game/garage/savepaint.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"

namespace game {

namespace {

// The moped number comes first: moped 3 and "rimcolor" give "3rimcolor". The loading and the
// saving must build the same key.
std::string colourKey(int moped, const char* part) {
    return std::to_string(moped) + part;
}

}  // namespace

int savepaint::priceOf(int moped, int prizee, int current) {
    // Columns: mopeds 0 to 5, 6 to 9, 10 and up.
    static constexpr int kTable[6][3] = {{5000, 10000, 20000},  {10000, 20000, 40000},
                                         {15000, 30000, 50000}, {20000, 40000, 60000},
                                         {30000, 50000, 80000}, {40000, 60000, 100000}};
    // Paint numbers from 12 up have no row in the table, so the price already chosen stays as it
    // is.
    if (prizee >= 12) return current;
    // Numbers below 7 share the first row, and 7 to 11 take rows 1 to 5. Paint 8 on moped 7 is row
    // 2, column 1, which costs 30000.
    const int row = prizee < 7 ? 0 : prizee - 6;
    const int column = moped <= 5 ? 0 : moped <= 9 ? 1 : 2;
    return kTable[row][column];
}

// The moped on the stand, from the garage controller. (The controller lives on "renderplace";
// a second one on an object of its own would run a second garage start.)
int savepaint::shownMoped() const {
    return engine::need(find(names::renderplace)->getComponent<rendercamera>(),
                        "no garage controller")
        .mopo;
}

void savepaint::showTotal() {
    setLabel(*obj().child(1), std::to_string(hinta + hinta2 + hinta3));
}

void savepaint::loadmopo() {
    engine::guard(this, "loadmopo", [&] {
        mopo = shownMoped();
        const engine::Prefs& p = prefs();
        // The stored colours are the starting selection, so a part that gets no new paint is
        // written back unchanged by the save.
        savedbody = p.getInt(colourKey(mopo, "bodycolor"));
        savedrim = p.getInt(colourKey(mopo, "rimcolor"));
        savedchassis = p.getInt(colourKey(mopo, "chassiscolor"));
        hinta = hinta2 = hinta3 = 0;
        setLabel(*obj().child(1), "0");
    });
}

void savepaint::clear() {
    engine::guard(this, "clear", [&] {
        savedbody = savedrim = savedchassis = 0;
        hinta = hinta2 = hinta3 = 0;
        setLabel(*obj().child(1), "0");
    });
}

void savepaint::paint1(int prizee) {
    engine::guard(this, "paint1", [&] {
        hinta = priceOf(shownMoped(), prizee, hinta);
        showTotal();
    });
}

void savepaint::paint2(int prizee) {
    engine::guard(this, "paint2", [&] {
        hinta2 = priceOf(shownMoped(), prizee, hinta2);
        showTotal();
    });
}

void savepaint::paint3(int prizee) {
    engine::guard(this, "paint3", [&] {
        hinta3 = priceOf(shownMoped(), prizee, hinta3);
        showTotal();
    });
}

void savepaint::savepainttomopo() {
    engine::Prefs& p = prefs();
    coins = p.getInt(keys::coins);
    prize = hinta + hinta2 + hinta3;
    // Nothing has been written yet at this point, so a purchase that is too dear leaves coins and
    // colours untouched. A wallet equal to the price is enough and ends at 0.
    if (coins < prize) return;
    p.setInt(keys::coins, coins - prize);
    p.setInt(colourKey(mopo, "bodycolor"), savedbody);
    p.setInt(colourKey(mopo, "rimcolor"), savedrim);
    p.setInt(colourKey(mopo, "chassiscolor"), savedchassis);
    p.setInt(keys::mopo, mopo);
    // Puts time back to normal speed before the scene is loaded again.
    time().timeScale = 1;
    engine().loadScene(0);
}

REGISTER_COMPONENT(savepaint) {
    using C = savepaint;
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(savedbody);
    REGISTER_FIELD(savedrim);
    REGISTER_FIELD(savedchassis);
    REGISTER_FIELD(hinta);
    REGISTER_FIELD(hinta2);
    REGISTER_FIELD(hinta3);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(prize);
    c.method("loadmopo", &C::loadmopo);
    c.method("clear", &C::clear);
    c.method("paint1", &C::paint1);
    c.method("paint2", &C::paint2);
    c.method("paint3", &C::paint3);
    c.method("savepainttomopo", &C::savepainttomopo);
}

}  // namespace game
