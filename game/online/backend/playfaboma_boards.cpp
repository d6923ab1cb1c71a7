// Board requests: each asks for one statistic's rows and hands the answer to its rendering.
// They carry no login: they follow one in their chain, or the one made earlier while the game
// runs. Every request sets the shared row counter back to 0.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/labels.h"
#include "game/online/backend/playfaboma_views.h"
#include "services/backend/client/Backend.h"

namespace game {

namespace views {
using R = Rendering;
using O = OwnScore;
using V = ValueText;
// The requests keep a pointer to these constants until the answer arrives, which works because
// they live as long as the program.
const playfaboma::View wheelie{"wheelie", R::FlagRows, O::WheelieRecord, V::Metres, false, true};
const playfaboma::View exp{"exp", R::FlagRows, O::Exp, V::Plain, false, true, true};
const playfaboma::View stuntareacoins{"stuntareacoins", R::FlagRows, O::StuntScore, V::Plain, true,
                                      true, true};
const playfaboma::View vantorix6{"vantorix6", R::PlainRows, O::WheelieRecord, V::Metres, false,
                                 true};
const playfaboma::View totalexp{"totalexp", R::PlainRows, O::TotalExp, V::Plain, false, true};
const playfaboma::View academylevel{"academylevel", R::PlainRows, O::Academy, V::Plain, false,
                                    true};
// Values are negative: -83456 shows as "83,456", while the shorter -9999 keeps its sign and shows
// as "-9999".
const playfaboma::View timeattack{"timeattack", R::PlainRows, O::TimeAttack, V::CommaTime, false,
                                  true};
// Unlike "timeattack", short values are padded: -456 shows as "0,456". A besttime8 of 12.345 posts
// -12345 and shows as "12,345".
const playfaboma::View time8{"time8", R::FixedRows, O::BestTime, V::CommaTime8, false, true, true};
const playfaboma::View daily{"vant7dailyscore", R::ScoreLines, O::None, V::Plain, false, false,
                             false, "Daily top scores"};
// Times are posted negated, so a shorter time is the larger number. 65.4 seconds round to 65, post
// -65000 and show as "1:5".
const playfaboma::View monthly2{"vant7dailyscore2", R::ScoreLines, O::None, V::MinutesSeconds,
                                false, false, false, "Monthly top times"};
// Differs from monthly2 in the statistic alone; alataaleaderboard20000 picks one of the two.
const playfaboma::View monthly3{"vant7dailyscore3", R::ScoreLines, O::None, V::MinutesSeconds,
                                false, false, false, "Monthly top times"};
const playfaboma::View endless{"endlessrecord2a", R::TextList, O::None, V::Plain, false, true,
                               false, "rankingtext"};
// Same rendering as endless, only for another statistic.
const playfaboma::View packet{"endlessrecord2apacket", R::TextList, O::None, V::Plain, false, true,
                              false, "rankingtext"};
const playfaboma::View traffic{"vant5traffic", R::TextList, O::None, V::TrafficMetres, false,
                               false, false, "pistetaulu"};
const playfaboma::View lava{"vant5lava", R::TextList, O::None, V::TrafficMetres, false, false,
                            false, "pistetaulu"};
}  // namespace views

namespace {
// Row counts per kind of board: 100 for the ranking boards, 10 for the daily and monthly ones, 50
// for the text lists.
constexpr int kBoardRows = 100;
constexpr int kScoreRows = 10;
constexpr int kListRows = 50;
}  // namespace

// The common path of all board requests. `view` must outlive the call, since the answer comes
// later and the callback holds only its address; a temporary View would dangle.
void playfaboma::requestBoard(const View& view, int rows, bool around) {
    howmanys = 0;
    // Only FlagRows boards ask for the full player profiles with their rows; the others send a
    // default ProfileFields.
    const services::ProfileFields fields = view.rendering == Rendering::FlagRows
                                               ? services::ProfileFields::all()
                                               : services::ProfileFields{};
    auto shown = [this, v = &view](const services::Board& b) { render(*v, b); };
    auto failed = [this](const services::BackendError& e) { FailureCallback(e); };
    // The request around the player takes no start position; the other one starts at position 0,
    // the top of the board.
    if (around)
        backend().getLeaderboardAroundPlayer(view.statistic, rows, fields,
                                             engine::Owner::of(this), shown, failed);
    else
        backend().getLeaderboard(view.statistic, 0, rows, fields, engine::Owner::of(this), shown,
                                 failed);
}

namespace {
// Panels are shown by moving them to the middle; a scene without one goes without.
void showPanel(const engine::Component& c, std::string_view name) {
    // Moves the panel only if it is found, so the request goes out either way.
    if (auto p = c.find(name)) p->setLocalPosition({0, 0, 0});
}
}  // namespace

// The panel appears as soon as the request is sent, before any rows arrive and even if the request
// then fails.
void playfaboma::lataaleaderboard() {
    requestBoard(views::wheelie, kBoardRows, globalison == 0);
    showPanel(*this, "dailyrankingmenu");
}
void playfaboma::lataaleaderboard3c() { requestBoard(views::exp, kBoardRows, globalison == 0); }
void playfaboma::lataaleaderboard3c1() {
    requestBoard(views::stuntareacoins, kBoardRows, globalison == 0);
}
// From here on the boards pass false for `around`, so the Local setting does not affect them.
void playfaboma::lataaleaderboard2() { requestBoard(views::vantorix6, kBoardRows, false); }
void playfaboma::lataaleaderboard20() { requestBoard(views::totalexp, kBoardRows, false); }
void playfaboma::lataaleaderboard200() { requestBoard(views::academylevel, kBoardRows, false); }
void playfaboma::lataaleaderboard2000() { requestBoard(views::timeattack, kBoardRows, false); }
void playfaboma::lataaleaderboard3() { requestBoard(views::time8, kBoardRows, false); }
void playfaboma::lataaleaderboard20000() { requestBoard(views::daily, kScoreRows, false); }
// A "maa" of 12 asks for monthly3, any other value for monthly2.
void playfaboma::alataaleaderboard20000() {
    requestBoard(prefs().getInt("maa") == 12 ? views::monthly3 : views::monthly2, kScoreRows,
                 false);
    showPanel(*this, "playcontinueparent");
}
void playfaboma::lataaleaderboard3cc() { requestBoard(views::endless, kListRows, false); }
void playfaboma::lataaleaderboard3ccc() { requestBoard(views::packet, kListRows, false); }
void playfaboma::lataaleaderboardtraffic() { requestBoard(views::traffic, kListRows, false); }
void playfaboma::lataaleaderboardtrafficc() { requestBoard(views::lava, kListRows, false); }

// Flips the setting and its label but requests nothing: rows already on screen stay until a board
// is loaded again. Any value other than 0 turns into 0, and the setting changes even when the
// label is missing.
void playfaboma::localiksi() {
    globalison = globalison != 0 ? 0 : 1;
    if (auto label = find("globaltext"))
        setLabel(*label, globalison == 0 ? "Area: Local" : "Area: Global");
}

// Does nothing if the object or its ScrollRect is missing.
void playfaboma::scrolltooup() {
    if (auto view = find("Scroll Viewranking"))
        if (auto* scroll = view->getComponent<engine::ScrollRect>())
            scroll->setNormalizedPosition({0, 1});
}

// The answer is only logged; its callbacks capture nothing, so no field of the component changes.
void playfaboma::GetPlayerProfile(std::string playerId) {
    backend().getPlayerProfile(
        std::move(playerId), services::ProfileFields::all(), engine::Owner::of(this),
        [](const services::PlayerProfile& p) {
            // A profile may come without locations, so the list is checked before its first entry
            // is read.
            if (!p.locations.empty())
                engine::log("The player's location profile data is: ", p.locations[0].country);
        },
        [](const services::BackendError& e) { logError(e.report); });
}

// Ends the request with a log line; rows and panels stay as they are.
void playfaboma::FailureCallback(const services::BackendError& error) {
    logError("board request failed: " + error.report);
}

}  // namespace game
