/*
 * Turns the saved number into a usable one, and a number into its template name: 31 gives
 * "mopo31".
 */
#include "game/common/moped.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"

namespace game {

int savedMopedNumber(const engine::Prefs& prefs) {
    int n = prefs.getInt(keys::mopo);
    if (isMopedNumber(n)) return n;
    // Reached for -1 or 32, for example.
    engine::log("saved moped number ", n, " is not a moped of the list; riding moped 0");
    return 0;
}

std::string mopedTemplateName(int number) {
    return "mopo" + std::to_string(number);
}

}  // namespace game
