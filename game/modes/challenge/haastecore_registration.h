#pragma once
// The fields and operations both challenge classes register.
#include "engine/assets/fields.h"
#include "game/modes/challenge/haastecore.h"

namespace game {

template <class C>
void registerChallenge(engine::ClassBuilder<C>& c) {
    c.field("ready", &haastecore::ready);
    c.field("haastenum", &haastecore::haastenum);
    c.field("endtimer", &haastecore::endtimer);
    c.field("mopo", &haastecore::mopo);
    c.field("leveltext", &haastecore::leveltext);
    c.field("timetext", &haastecore::timetext);
    c.method("alotahaaste", &haastecore::alotahaaste);
    c.method("alkoi", &haastecore::alkoi);
    c.method("kammasi", &haastecore::kammasi);
    c.method("maalissa", &haastecore::maalissa);
}

}  // namespace game
