// The rendering of board answers: row buttons under rankingcontent, the fixed "time8" rows,
// the prepared score lines and the text lists, each after the own-score line and the clearing
// its board asks for.
//
// The row counter is shared by every answer: each request sets it to 0 and each written row
// adds 1, so two answers of requests in flight number on from each other. A row past the
// prepared lines or fixed rows ends that answer's rendering with a log line.
//
// The fixed "time8" rows are the leading children of rankingcontent (they carry no row button).
// They stay for the whole garage visit: every board drawn into the list destroys the row
// buttons of the board before and empties and hides the fixed rows, so each board shows its
// own rows only, and a "time8" board shows the fixed rows it writes.
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/online/backend/board_numbers.h"
#include "game/online/backend/playfaboma_views.h"
#include "game/online/backend/rankbuttoniaa.h"
#include "services/backend/client/Backend.h"

namespace game {

namespace {
constexpr std::string_view kRowTag = "dailytag";

// The unit and its spacing depend on the form: 125 gives "125 M." as Metres, "125m" as
// TrafficMetres and "125" as Plain, which leaves the switch for the last return.
std::string valueText(ValueText form, int32_t v) {
    switch (form) {
        case ValueText::Metres: return std::to_string(v) + " M.";
        case ValueText::CommaTime: return boardnum::commaTime(v) + " S.";
        case ValueText::CommaTime8: return boardnum::commaTime8(v) + " S.";
        case ValueText::MinutesSeconds: return boardnum::minutesSeconds(v);
        case ValueText::TrafficMetres: return std::to_string(v) + "m";
        case ValueText::Plain: break;
    }
    return std::to_string(v);
}

// A record at or below its threshold gives an empty text instead of a zero score: "exp" 1 gives
// "", 2 gives "My exp: 2". The time attack needs more than 5, the others more than 1.
std::string ownScoreText(OwnScore own, engine::Prefs& p) {
    switch (own) {
        case OwnScore::WheelieRecord: {
            const float v = p.getFloat("myrecord");
            return v > 1 ? "My record: " + boardnum::whole(v) + "m" : "";
        }
        case OwnScore::Exp: {
            const int v = p.getInt("exp");
            return v > 1 ? "My exp: " + std::to_string(v) : "";
        }
        case OwnScore::StuntScore: {
            const float v = p.getFloat("stuntareacoins");
            return v > 1 ? "My score: " + boardnum::general(v) : "";
        }
        case OwnScore::TotalExp: {
            const int v = p.getInt("totalexp");
            return v > 1 ? "My record: " + std::to_string(v) : "";
        }
        case OwnScore::Academy: {
            const int v = p.getInt("academylevel");
            return v > 1 ? "My level: " + std::to_string(v) : "";
        }
        case OwnScore::TimeAttack: {
            const float v = p.getFloat("timeattack");
            return v > 5 ? "My time: " + boardnum::oneDecimal(v) + " S." : "";
        }
        case OwnScore::BestTime: {
            const float v = p.getFloat("besttime8");
            return v > 1 ? "My time: " + boardnum::general(v) + " S." : "";
        }
        case OwnScore::None: break;
    }
    return {};
}

// These three draw under rankingcontent and need it cleared first. ScoreLines and TextList write
// to other objects, so a board of those kinds leaves the list alone.
bool rowsInTheList(Rendering r) {
    return r == Rendering::FlagRows || r == Rendering::PlainRows || r == Rendering::FixedRows;
}
}  // namespace

// None leaves the label as it was, while a record below its threshold blanks it, because the empty
// text is written too.
void playfaboma::ownScoreLine(const View& view) {
    if (view.own == OwnScore::None) return;
    if (auto line = find("mydailyscore")) setLabel(*line, ownScoreText(view.own, prefs()));
}

// Counts children up to the first one with a row button, so the fixed rows must stay in front: 10
// fixed rows followed by 50 buttons give 10. writeEntry keeps this true by adding its buttons as
// last siblings.
int playfaboma::fixedRows() const {
    engine::GameObject& list = *rankingcontent;
    int n = 0;
    while (n < list.childCount() && !list.child(n)->getComponent<rankbuttoniaa>()) ++n;
    return n;
}

void playfaboma::clearRows() {
    respawns.clear();
    // The tagged objects are gathered first and handled in a second loop, so destroying one does
    // not disturb the search.
    for (engine::GameObject* o : scene().findAllWithTag(kRowTag)) respawns.emplace_back(o);
    for (auto& held : respawns) {
        engine::GameObject* o = held.get();
        if (!o) continue;
        // The row button tells the two kinds of tagged object apart. Created rows are destroyed;
        // the others are only emptied and hidden, because a later FixedRows board writes into the
        // same objects again.
        if (o->getComponent<rankbuttoniaa>()) {
            destroy(o);
        } else {
            if (o->childCount() > 0 && o->child(0)->getComponent<engine::Text>())
                setLabel(*o->child(0), "");
            o->setActive(false);
        }
    }
}

// Draws one answer in a fixed order: own score, popups, panel, clearing, rows, header. Clearing
// has to come before the rows, or it would remove what was just written.
void playfaboma::render(const View& view, const services::Board& board) {
    engine::log("Leaderboard version: ", board.version);
    ownScoreLine(view);
    if (view.clearsPopups) {
        // respawns is scratch space shared with clearRows, which empties and refills it, so the
        // popups are dealt with completely before that call.
        respawns.clear();
        for (engine::GameObject* o : scene().findAllWithTag(names::loading))
            respawns.emplace_back(o);
        for (auto& o : respawns)
            if (o) destroy(o.get());
    }
    if (view.showsPanel)
        if (auto panel = find("dailyrankingmenu")) panel->setLocalPosition({0, 0, 0});
    if (rowsInTheList(view.rendering)) clearRows();

    // A refused entry ends the whole rendering: rows already written stay, and the header below is
    // not set.
    for (size_t i = 0; i < board.entries.size(); ++i)
        if (!writeEntry(view, board, i)) return;

    // Tests the row counter, so an answer without entries to a lone request leaves the header text
    // unchanged.
    if (view.rendering == Rendering::ScoreLines && howmanys > 0)
        if (auto header = find("dailyleaderotsikko")) setLabel(*header, view.target);
}

// Writes one entry in the view's form and returns false when there is nowhere to put it or a
// needed name is missing. The counter moves only on success, so a refused entry uses up no number.
bool playfaboma::writeEntry(const View& view, const services::Board& board, size_t index) {
    const services::BoardEntry& e = board.entries[index];
    const int n = howmanys + 1;
    const std::string number = std::to_string(n);
    // A missing name becomes an empty text here, and each form treats it in its own way: the
    // button rows show a substitute, ScoreLines stops, FixedRows and TextList print the empty
    // name.
    const std::string name = e.displayName.value_or("");
    const std::string value = valueText(view.value, e.value);

    switch (view.rendering) {
        case Rendering::FlagRows:
        case Rendering::PlainRows: {
            const bool flags = view.rendering == Rendering::FlagRows;
            engine::GameObject& list = *rankingcontent;
            engine::GameObject& canvas = *find(names::canvas);
            engine::GameObject* row =
                instantiate(rankbutton, canvas.position(), canvas.rotation());
            row->setParent(&list, false);
            // Keeps the new button behind the fixed rows, which fixedRows relies on, and puts the
            // rows in the order of the entries.
            row->setAsLastSibling();
            if (view.blankPicture)
                if (auto* picture = row->child(0)->getComponent<engine::Image>())
                    picture->sprite = tyhja;
            // Only an absent name is replaced; a name that is present but empty is shown empty.
            const std::string shownName =
                e.displayName ? name : std::string(flags ? "Noname" : "noname");
            // The text is child 1 in a flag row and child 0 in a plain one. Third place for "Ann"
            // with 125 metres reads "3   Ann    125 M.".
            setLabel(*row->child(flags ? 1 : 0), number + "   " + shownName + "    " + value);
            // Only the first location counts. An entry without locations keeps the picture its row
            // was created with.
            if (flags && !e.locations.empty()) {
                const services::Location& at = e.locations[0];
                const engine::SpriteRef* flag = nullptr;
                const std::pair<const char*, const engine::SpriteRef*> continents[] = {
                    {"AF", &af}, {"AN", &an}, {"AS", &as1}, {"EU", &eu},
                    {"NA", &na}, {"OC", &oc}, {"SA", &sa}};
                for (const auto& [code, picture] : continents)
                    if (at.continent == code) {
                        flag = picture;
                        break;
                    }
                // Comes after the continent search so that the country wins: continent "EU" with
                // country "FI" first picks eu, then fi. With an unlisted continent and another
                // country, flag stays null and the picture is not touched.
                if (at.country == "FI") flag = &fi;
                if (flag)
                    engine::need(row->child(2)->getComponent<engine::Image>(),
                                 "row without a flag picture")
                        .sprite = *flag;
            }
            auto& button =
                engine::need(row->getComponent<rankbuttoniaa>(), "row without rankbuttoniaa");
            button.myid = e.playerId;
            if (flags) {
                button.lastlogin = boardnum::loginTime(e.lastLogin);
                // Takes the name as received, so a nameless player's button holds an empty text
                // and not the "Noname" on its label.
                button.myname = name;
            }
            break;
        }
        case Rendering::FixedRows: {
            // n counts from 1 and children from 0: with 10 fixed rows, n = 10 writes child 9 and n
            // = 11 stops. The test also keeps the write from landing on a row button or past the
            // last child.
            if (n > fixedRows()) {
                engine::log("playfaboma: ", view.statistic, " row ", n,
                            " has no fixed row to show it in");
                return false;
            }
            engine::GameObject& row = *rankingcontent->child(n - 1);
            // Undoes the hiding done by clearRows; fixed rows that get no entry stay hidden.
            row.setActive(true);
            setLabel(*row.child(0), number + ". " + name + " " + value);
            break;
        }
        case Rendering::ScoreLines: {
            if (!e.displayName) {
                engine::log("playfaboma: ", view.statistic, " row ", n, " has no name");
                return false;
            }
            // The size is tested before the element is read, so scoreobjektit[n - 1] stays within
            // the list; an empty slot ends the rendering just as a missing one does.
            if (n > static_cast<int>(scoreobjektit.size()) || !scoreobjektit[n - 1]) {
                engine::log("playfaboma: ", view.statistic, " row ", n,
                            " has no score line to show it in");
                return false;
            }
            engine::GameObject& line = *scoreobjektit[n - 1];
            line.setActive(true);
            setLabel(*line.child(0), number + "   " + name + ":    " + value);
            break;
        }
        case Rendering::TextList: {
            auto list = find(view.target);
            if (!list) {
                engine::log("playfaboma: no \"", view.target, "\" to list ", view.statistic, " in");
                return false;
            }
            engine::Text& text = engine::need(list->getComponent<engine::Text>(), "list without text");
            const std::string sep = view.value == ValueText::TrafficMetres ? ": " : " ";
            // Appends to the text already there, with the line break first: traffic metres give
            // "2. Ann: 125m", metres give "2. Ann 125 M.". Nothing here empties the list
            // beforehand, so text from earlier answers would remain above.
            text.text += "\n" + number + ". " + name + sep + value;
            break;
        }
    }
    ++howmanys;
    return true;
}

}  // namespace game
