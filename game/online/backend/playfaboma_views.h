#pragma once
// What each board shows and how: one row of this table per board the component reads
// (playfaboma_boards.cpp holds the table, playfaboma_render.cpp draws by it).
#include <string>

#include "engine/core/log.h"
#include "game/online/backend/playfaboma.h"

namespace game {

enum class Rendering {
    FlagRows,    // a row button per entry, text in child 1, flag picture in child 2
    PlainRows,   // a row button per entry, text in child 0
    FixedRows,   // the rows the scene holds under rankingcontent, text in child 0
    ScoreLines,  // the prepared lines of scoreobjektit
    TextList,    // lines added to one text
};

enum class OwnScore { None, WheelieRecord, Exp, StuntScore, TotalExp, Academy, TimeAttack, BestTime };

enum class ValueText {
    Plain,           // v
    Metres,          // v + " M."
    CommaTime,       // t + " S."
    CommaTime8,      // t8 + " S."
    MinutesSeconds,  // m + ":" + s
    TrafficMetres,   // ": " + v + "m" in the text list
};

struct playfaboma::View {
    const char* statistic;
    Rendering rendering;
    OwnScore own = OwnScore::None;
    ValueText value = ValueText::Plain;
    bool blankPicture = false;  // the rows' child 0 shows the empty picture
    bool clearsPopups = false;  // the "loading" popups go before the rows are written
    bool showsPanel = false;    // the rendering shows "dailyrankingmenu"
    const char* target = nullptr;  // the text list's object, or the score lines' header
};

// The backend's log lines by level.
inline void logWarning(const std::string& line) { engine::log("warning: ", line); }
inline void logError(const std::string& line) { engine::log("error: ", line); }

namespace views {
extern const playfaboma::View wheelie, exp, stuntareacoins, vantorix6, totalexp, academylevel,
    timeattack, time8, daily, monthly2, monthly3, endless, packet, traffic, lava;
}

}  // namespace game
