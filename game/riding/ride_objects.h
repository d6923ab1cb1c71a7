#pragma once
// Small lookups the moped's parts share: the ride's popup spawner and sound player behind the
// moped's bindings, and whole coins from an amount.
#include "engine/math/mathf.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/sound1.h"

namespace game::ride {

inline bikespawn* spawner(const ObjRef& o) {
    return o ? o->getComponent<bikespawn>() : nullptr;
}

inline sound1* player(const ObjRef& o) {
    return o ? o->getComponent<sound1>() : nullptr;
}

// Whole coins from a float amount: the nearest integer, a tie going to the even one; a huge
// amount saturates instead of an undefined cast.
inline int roundEven(float v) {
    return engine::mathf::roundToInt(v);
}

}  // namespace game::ride
