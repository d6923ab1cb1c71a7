/*
 * Runs the shared challenge core with the wheelie's table, whose false drift flag makes it judge
 * the stunt by Wheelie.
 */
#include "game/modes/challenge/haaste0.h"

#include "engine/assets/fields.h"
#include "game/modes/challenge/haastecore_registration.h"

namespace game {

namespace {
// The core keeps a reference to this table, so it needs static lifetime.
constexpr haastecore::Twin kWheelie{"haaste0level", "haastemaalinpaikka", "Start Wheelie", false};
}

haaste0::haaste0() : haastecore(kWheelie) {}

REGISTER_COMPONENT(haaste0) {
    registerChallenge(c);
}

}  // namespace game
