/*
 * Fills the statistics screen from the saved preferences. load reads each figure, writes it as
 * text and passes the same value through lightFor to stars, which decides how many children of the
 * star row light switches on. Nothing is saved or remembered between calls, so load has to run
 * again to show newer figures; avaamenu::avaastats calls it before sliding the screen in.
 */
#include "game/garage/statsii.h"

#include <cmath>
#include <string>

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/ride_keys.h"

namespace game {

namespace {

// Figures that the tasks, the pedestrians and the daily cycle count.
constexpr std::string_view kTasksDone = "howmanytaskdone";
constexpr std::string_view kKnockedDownKey = "kaato";
constexpr std::string_view kDaysPlayed = "howmanyday";

// Each array holds the figures needed for stars two to five; the first star has no bound. This one
// is in metres, so its steps are 5, 10, 50 and 100 km.
constexpr float kWheelieTotal[4] = {5000, 10000, 50000, 100000};
constexpr float kTasks[4] = {1, 5, 55, 155};
constexpr float kKnockedDown[4] = {1, 5, 55, 155};
constexpr float kHidden[4] = {1, 3, 5, 7};
constexpr float kWheelie[4] = {10, 100, 500, 1000};
constexpr float kStoppie[4] = {1, 10, 50, 100};
constexpr float kJump[4] = {5, 25, 50, 100};
constexpr float kDays[4] = {2, 3, 5, 10};

// Switches on the first `count` stars of a row; stars already on stay on.
void light(engine::GameObject& row, int count) {
    // The row needs at least five children, the highest count that stars returns.
    for (int i = 0; i < count; ++i) row.child(i)->setActive(true);
}

void lightFor(const engine::Ref<engine::GameObject>& row, double figure, const float (&bounds)[4]) {
    light(*row, statsii::stars(figure, bounds));
}

std::string whole(double v) {
    return engine::formatPattern(v, "#");
}

}  // namespace

int statsii::stars(double figure, const float (&bounds)[4]) {
    // Starting at one keeps the result within 1 to 5, so a figure of zero still earns a star. With
    // kTasks, 55 reaches the bounds 1, 5 and 55 and gives 4.
    int n = 1;
    for (float b : bounds)
        if (figure >= b) ++n;
    return n;
}

std::string statsii::wheelieTotalText(float metres) {
    // The negated comparison also sends a NaN to "0".
    if (!(metres > 100)) return "0";
    // One decimal at most, a zero decimal left out, a "0" before the point below 1.
    const double km = std::round(static_cast<double>(metres) / 1000.0 * 10) / 10;
    // For 1234 m the tenths are 12.34, rounded to 12, so km is 1.2 and the text becomes 1.2Km.
    std::string s = engine::formatPattern(km, "#.#");
    if (!s.empty() && s[0] == '.') s = "0" + s;
    return s + "Km.";
}

void statsii::load() {
    engine::Prefs& p = prefs();
    const float total = p.getFloat(keys::totalwheelie);
    setLabel(*tahettotalwheeliestext, wheelieTotalText(total));
    // The stars compare the unrounded metres: 4999 is written as 5Km. but stays below the 5000
    // bound and earns one star.
    lightFor(tahettotalwheelies, total, kWheelieTotal);

    const int tasks = p.getInt(kTasksDone);
    const int knocked = p.getInt(kKnockedDownKey);
    const int hidden = p.getInt(keys::howmanyhiddenfound);
    lightFor(tahettasks, tasks, kTasks);
    lightFor(tahetkaato, knocked, kKnockedDown);
    lightFor(tahethidden, hidden, kHidden);

    const float wheelie = p.getFloat(keys::myrecord);
    const float stoppie = p.getFloat(keys::myrecord2);
    const float jump = p.getFloat(keys::hyppyennatys);
    const int days = p.getInt(kDaysPlayed);
    setLabel(*tahetkaatotext, whole(knocked));
    setLabel(*tahethiddentext, whole(hidden));
    setLabel(*tahetwheelietext, whole(wheelie) + "m.");
    setLabel(*tahetendotext, whole(stoppie) + "m.");
    setLabel(*tahettaskstext, whole(tasks));
    setLabel(*tahethowmanydaytext, std::to_string(days) + "Day");
    setLabel(*tahethyppytext, whole(jump) + "m.");

    lightFor(tahethyppy, jump, kJump);
    lightFor(tahetwheelie, wheelie, kWheelie);
    lightFor(tahetendo, stoppie, kStoppie);
    lightFor(tahethowmanyday, days, kDays);
}

REGISTER_COMPONENT(statsii) {
    using S = statsii;
    REGISTER_FIELD(tahetwheelie);
    REGISTER_FIELD(tahetendo);
    REGISTER_FIELD(tahethowmanyday);
    REGISTER_FIELD(tahethyppy);
    REGISTER_FIELD(tahethidden);
    REGISTER_FIELD(tahetkaato);
    REGISTER_FIELD(tahettasks);
    REGISTER_FIELD(tahetwheelietext);
    REGISTER_FIELD(tahetendotext);
    REGISTER_FIELD(tahethiddentext);
    REGISTER_FIELD(tahetkaatotext);
    REGISTER_FIELD(tahettaskstext);
    REGISTER_FIELD(tahethowmanydaytext);
    REGISTER_FIELD(tahethyppytext);
    REGISTER_FIELD(tahettotalwheelies);
    REGISTER_FIELD(tahettotalwheeliestext);
    REGISTER_FIELD(ratio);
    REGISTER_FIELD(ratio2);
    REGISTER_FIELD(ratio3);
    c.method("load", &S::load);
}

}  // namespace game
