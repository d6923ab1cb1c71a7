// Opponents: the rows of an opponent board decoded into names, mopeds and scores for the
// competition, which starts 3 s after the last row.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/menus/menu_click.h"
#include "game/online/backend/opponent_row.h"
#include "game/online/backend/playfaboma_views.h"
#include "game/ridestart/bikespawn.h"
#include "services/backend/client/Backend.h"

namespace game {

namespace {
constexpr int kOpponentRows = 49;
constexpr int kLowestRandomScore = 2522, kHighestRandomScore = 6200;
constexpr int kCompetitionScene = 7;
}  // namespace

// `start` is held as a bare pointer until the answer arrives, so the text must outlive the
// request; the callers pass string literals, which do.
void playfaboma::requestOpponents(const char* statistic, const char* start) {
    // Reset when the request is made, not when it is answered, so the first row of a lone request
    // takes index 0.
    howmanys = 0;
    backend().getLeaderboard(
        statistic, 0, kOpponentRows, services::ProfileFields{}, engine::Owner::of(this),
        [this, start](const services::Board& b) { decodeOpponents(b, start); },
        [this](const services::BackendError& e) { FailureCallback(e); });
}

// The second argument names the message sent once the rows are stored: lataanytradan starts the
// competition with "academy" 2, lataanytradan2 with 3.
void playfaboma::lataaenemyt() { requestOpponents("vant5stunts", "lataanytradan"); }
void playfaboma::lataaenemytq() { requestOpponents("vant5stunts2", "lataanytradan2"); }

// Each row goes both into the three in-memory lists and into the prefs under its index. The start
// message follows the loop however it ended, so an empty board or full lists start the competition
// too.
void playfaboma::decodeOpponents(const services::Board& board, const char* start) {
    engine::log("Leaderboard version: ", board.version);
    // Two requests in flight share the counter: the second answer numbers on past the lists.
    // It stops at their end, and still starts its competition.
    const size_t room = std::min({enemyname.size(), enemymopo.size(), enemyscore.size()});
    engine::Prefs& p = prefs();
    for (const services::BoardEntry& row : board.entries) {
        const int i = howmanys;
        // `room` is the shortest of the three lists, so one test covers all three writes below.
        // With lengths of 49, 49 and 30, rows 0 to 29 are kept and row 30 ends the loop.
        if (i < 0 || static_cast<size_t>(i) >= room) {
            engine::log("playfaboma: opponent ", i, " and after have no room in the lists");
            break;
        }
        const OpponentRow r = decodeOpponentRow(row);
        engine::log(i, ". ", r.name, " ", row.value, "M.");
        const size_t at = static_cast<size_t>(i);
        enemyname[at] = r.name;
        // Drops the first character of the value as text: 1234567 becomes "234567", and a
        // one-digit value becomes an empty string. to_string gives at least one character, so
        // substr(1) cannot throw.
        enemystringii = std::to_string(row.value).substr(1);
        enemymopo[at] = r.moped;
        // A score that is neither Given nor Drawn leaves the list's present value in place, and
        // that value is what the prefs receive below.
        if (r.score == OpponentRow::Score::Given)
            enemyscore[at] = r.value;
        else if (r.score == OpponentRow::Score::Drawn)
            enemyscore[at] = random().range(kLowestRandomScore, kHighestRandomScore + 1);
        const std::string n = std::to_string(i);
        // The index is the key's suffix: row 0 is stored as "enemyname0", "enemymopo0" and
        // "enemyscore0".
        p.setString("enemyname" + n, enemyname[at]);
        p.setInt("enemymopo" + n, enemymopo[at]);
        p.setInt("enemyscore" + n, enemyscore[at]);
        howmanys = i + 1;
        engine::log("howmanyaplussaa", howmanys);
        // Written after the row's own keys and once per row, so the stored count matches the rows
        // stored so far by this numbering.
        p.setInt("howmanyenemy", howmanys);
    }
    obj().sendMessage(start);
    if (auto popup = find(names::loading))
        if (popup->childCount() > 0 && popup->child(0)->getComponent<engine::Text>())
            setLabel(*popup->child(0), "Starting competition");
}

// Everything after the wait runs 3 s later, so "liput" is read and lowered at the start of the
// competition, not when the opponents arrived.
engine::Sequence playfaboma::competitionStart(int academy) {
    co_await engine::waitSeconds(3);
    engine::Prefs& p = prefs();
    p.setInt("academy", academy);
    const int liput = p.getInt("liput");
    // 5 becomes 4 and 0 becomes -1. Subtracting from INT_MIN would be signed overflow, which is
    // undefined, so that one value stays as it is.
    p.setInt("liput", liput == INT_MIN ? liput : liput - 1);  // no lower bound, but no wrap
    menuClick(*this);
    p.setInt("maa", 4);
    time().timeScale = 1;
    // The loading display is optional: without a spawn object or its component the scene is loaded
    // all the same.
    if (auto spawn = find(names::bikespawn))
        if (auto* b = spawn->getComponent<bikespawn>()) b->makeloading();
    engine().loadScene(kCompetitionScene);
}

engine::Sequence playfaboma::lataanytradan() { return competitionStart(2); }
engine::Sequence playfaboma::lataanytradan2() { return competitionStart(3); }

}  // namespace game
