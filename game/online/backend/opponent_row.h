#pragma once
// One row of an opponent board as the competition reads it: the value's digits after the first
// are the moped (two digits) and the opponent's score (the rest). A moped out of the game's
// range rides moped 0; a score of digits outside 1 .. 99998 leaves the last one standing; a
// score that is no digits at all is drawn at random.
#include <optional>
#include <string>

#include "services/backend/client/Backend.h"

namespace game {

struct OpponentRow {
    enum class Score { Given, Kept, Drawn };
    std::string name;
    int moped = 0;
    Score score = Score::Drawn;
    int value = 0;  // the score when Given
};

OpponentRow decodeOpponentRow(const services::BoardEntry& row);

inline constexpr int kLastOpponentMoped = 27;
inline constexpr int kHighestOpponentScore = 99998;

}  // namespace game
