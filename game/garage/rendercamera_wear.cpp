// The wear of the bike in use: every highway launch lowers its seven part conditions, and the
// ride check refuses the ride window while a tested part is worn out.
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"
#include "game/garage/garage_keys.h"
#include "game/garage/rendercamera.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace {

namespace gk = garage_keys;

// What one highway ride takes off each condition: a fixed part, and a part that grows with
// the bike-in-use slot that raises it (slots 1, 2, 4 and 6; the others have none).
struct Wear {
    int slot;  // -1: no slot
    int perSlot;
    int fixed;
};
constexpr Wear kWear[7] = {{-1, 0, 1}, {1, 2, 2},  {2, 5, 5}, {-1, 0, 0},
                           {4, 1, 1},  {-1, 0, 1}, {6, 3, 3}};

}  // namespace

void rendercamera::lataaosienkunnot() {
    float* kunto[7] = {&osankunto0, &osankunto1, &osankunto2, &osankunto3,
                       &osankunto4, &osankunto5, &osankunto6};
    for (int k = 0; k < 7; ++k)
        *kunto[k] = static_cast<float>(prefs().getInt(gk::partCondition(k)));
}

void rendercamera::vahennaosienkuntoa() {
    lataaosienkunnot();
    engine::Prefs& p = prefs();
    int c[7];
    for (int k = 0; k < 7; ++k) c[k] = p.getInt(gk::partCondition(k));
    for (int k = 0; k < 7; ++k) {
        const Wear& w = kWear[k];
        const int slot = w.slot < 0 ? 0 : p.getInt(gk::partSlot(w.slot));
        p.setInt(gk::partCondition(k), c[k] - (w.perSlot * slot + w.fixed));
    }
}

void rendercamera::tarkastakuntoo() {
    int c[7];
    for (int k = 0; k < 7; ++k) c[k] = prefs().getInt(gk::partCondition(k));
    // The suspension (condition 3) is not tested.
    const bool worn = c[0] < 1 || c[1] < 1 || c[2] < 1 || c[4] < 1 || c[5] < 1 || c[6] <= 0;
    if (worn) {
        engine::need(find(names::bikespawn)->getComponent<bikespawn>(), "no ride start")
            .spawnstorebike2();
        return;
    }
    find(gk::levelwindow)->setLocalPosition({0, 0, 0});
}

}  // namespace game
