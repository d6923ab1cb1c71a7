/*
 * Registers the core's fields and operations on the derived class's own builder, so that haaste0
 * and haaste1 expose the same names from one list; a new shared field or operation is added here
 * once.
 */
#pragma once
// The fields and operations both challenge classes register.
#include "engine/assets/fields.h"
#include "game/modes/challenge/haastecore.h"

namespace game {

template <class C>
void registerChallenge(engine::ClassBuilder<C>& c) {
    REGISTER_FIELD(ready);
    REGISTER_FIELD(haastenum);
    REGISTER_FIELD(endtimer);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(leveltext);
    REGISTER_FIELD(timetext);
    c.method("alotahaaste", &haastecore::alotahaaste);
    c.method("alkoi", &haastecore::alkoi);
    c.method("kammasi", &haastecore::kammasi);
    c.method("maalissa", &haastecore::maalissa);
}

}  // namespace game
