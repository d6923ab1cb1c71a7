#pragma once
// The moped numbering: 0 to 31, each with its model template "mopo" + number.
#include <string>

namespace engine {
class Prefs;
}

namespace game {

inline constexpr int kMopedCount = 32;

inline bool isMopedNumber(int n) {
    return n >= 0 && n < kMopedCount;
}

// The moped the player rides, from "mopo". A number outside 0..31 (a damaged or foreign save)
// would name a template that does not exist and leave the ride without a moped, so it reads as
// moped 0 with a log line; the stored key is left as it is.
int savedMopedNumber(const engine::Prefs& prefs);

// "mopo" + number.
std::string mopedTemplateName(int number);

}  // namespace game
