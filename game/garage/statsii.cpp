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
    int n = 1;
    for (float b : bounds)
        if (figure >= b) ++n;
    return n;
}

std::string statsii::wheelieTotalText(float metres) {
    if (!(metres > 100)) return "0";
    // One decimal at most, a zero decimal left out, a "0" before the point below 1.
    const double km = std::round(static_cast<double>(metres) / 1000.0 * 10) / 10;
    std::string s = engine::formatPattern(km, "#.#");
    if (!s.empty() && s[0] == '.') s = "0" + s;
    return s + "Km.";
}

void statsii::load() {
    engine::Prefs& p = prefs();
    const float total = p.getFloat(keys::totalwheelie);
    setLabel(*tahettotalwheeliestext, wheelieTotalText(total));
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
    c.field("tahetwheelie", &S::tahetwheelie);
    c.field("tahetendo", &S::tahetendo);
    c.field("tahethowmanyday", &S::tahethowmanyday);
    c.field("tahethyppy", &S::tahethyppy);
    c.field("tahethidden", &S::tahethidden);
    c.field("tahetkaato", &S::tahetkaato);
    c.field("tahettasks", &S::tahettasks);
    c.field("tahetwheelietext", &S::tahetwheelietext);
    c.field("tahetendotext", &S::tahetendotext);
    c.field("tahethiddentext", &S::tahethiddentext);
    c.field("tahetkaatotext", &S::tahetkaatotext);
    c.field("tahettaskstext", &S::tahettaskstext);
    c.field("tahethowmanydaytext", &S::tahethowmanydaytext);
    c.field("tahethyppytext", &S::tahethyppytext);
    c.field("tahettotalwheelies", &S::tahettotalwheelies);
    c.field("tahettotalwheeliestext", &S::tahettotalwheeliestext);
    c.field("ratio", &S::ratio);
    c.field("ratio2", &S::ratio2);
    c.field("ratio3", &S::ratio3);
    c.method("load", &S::load);
}

}  // namespace game
