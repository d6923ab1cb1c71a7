/*
 * Runs the shared challenge core with the drift's table, whose true drift flag makes it judge the
 * stunt by suttaa.
 */
#include "game/modes/challenge/haaste1.h"

#include "engine/assets/fields.h"
#include "game/modes/challenge/haastecore_registration.h"

namespace game {

namespace {
constexpr haastecore::Twin kDrift{"haaste1level", "haastemaalinpaikka2", "Start Drifting", true};
}

haaste1::haaste1() : haastecore(kDrift) {}

REGISTER_COMPONENT(haaste1) {
    registerChallenge(c);
}

}  // namespace game
