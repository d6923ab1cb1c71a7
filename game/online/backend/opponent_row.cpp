/*
 * Slices one board value as decimal text instead of dividing it, so zeros inside the digits keep
 * their places.
 */
#include "game/online/backend/opponent_row.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
bool digitsOnly(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isdigit(c) != 0;
    });
}
}  // namespace

OpponentRow decodeOpponentRow(const services::BoardEntry& row) {
    OpponentRow out;
    out.name = row.displayName.value_or("");
    // Drops the first character, be it a digit or a minus sign; to_string yields at least one, so
    // substr(1) cannot throw. 1051234 leaves "051234": moped 5, score 1234. 7 leaves nothing:
    // moped 0, score Drawn.
    const std::string s = std::to_string(row.value).substr(1);
    const std::string moped = s.substr(0, std::min<size_t>(2, s.size()));
    const int m = moped.size() == 2 && digitsOnly(moped) ? std::stoi(moped) : -1;
    out.moped = m >= 0 && m <= kLastOpponentMoped ? m : 0;
    const std::string score = s.size() > 2 ? s.substr(2) : std::string();
    if (!digitsOnly(score)) return out;
    // An int32 has at most ten digits, so the rest is at most eight: no overflow.
    const long long v = std::stoll(score);
    out.score = v >= 1 && v <= kHighestOpponentScore ? OpponentRow::Score::Given
                                                     : OpponentRow::Score::Kept;
    if (out.score == OpponentRow::Score::Given) out.value = static_cast<int>(v);
    return out;
}

}  // namespace game
