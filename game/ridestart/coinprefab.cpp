/*
 * Moves or scales its own object by a fixed amount per physics step and counts those steps in
 * mytime.
 */
#include "game/ridestart/coinprefab.h"

#include "engine/assets/fields.h"

namespace game {

void coinprefab::fixedUpdate() {
    if (isnewrecord == kStay) {
        // stays where it was put
    } else if (isnewrecord == 0) {
        obj().translate({0, 0.1f, 0}, engine::Space::Self);
    } else {
        kasvaja += 0.005f;
        obj().setLocalScale({kasvaja, kasvaja, kasvaja});
    }
    mytime += 1;
    // Raised before it is compared, so counting from 0 with maxtime 50 removes the popup on step
    // 51.
    if (mytime > maxtime) destroy(gameObject());
}

REGISTER_COMPONENT(coinprefab) {
    REGISTER_FIELD(mytime);
    REGISTER_FIELD(maxtime);
    REGISTER_FIELD(isnewrecord);
    REGISTER_FIELD(kasvaja);
}

}  // namespace game
