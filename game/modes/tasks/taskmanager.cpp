/*
 * Runs the cycle of small riding tasks. kaynnista takes the moped and its top speed, then
 * taskitehtavat draws a kind, zeroes the meter and sets the goal. While ready is 1, fixedUpdate
 * adds progress read from the moped, or leaves the counting to otticoinin and ihminenosuu, until
 * the meter reaches the goal. finish then calls uusitaski, which starts laskeuusi to draw the next
 * task, and pays the moped; pysayta stops the counting and frees the button.
 */
#include "game/modes/tasks/taskmanager.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/ridestart/bikespawn.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {
constexpr const char* kDone = "howmanytaskdone";
// One physics step in seconds, so the timed kinds have meter and goal both in seconds: 50 steps
// make 1.
constexpr float kStep = 0.02f;

// Null for an unset reference, a destroyed object or one without a BikeControl, so callers need a
// single test.
BikeControl* bikeOf(const engine::Ref<engine::GameObject>& o) {
    return o && !o->destroyed() ? o->getComponent<BikeControl>() : nullptr;
}
}  // namespace

// Kinds 3 and 6 are counted in whole hits or coins, so a fractional goal takes one more: after one
// finished task kind 3 asks for 3.2, which the fourth person meets.
float taskmanager::goalOf(int kind, int n) {
    const float f = static_cast<float>(n);
    switch (kind) {
        case 0: return static_cast<float>(n + 10);
        case 1: return 3 + 0.2f * f;
        case 2: return 5 + 0.1f * f;
        case 3: return 3 + 0.2f * f;
        case 4: return 1 + 0.1f * f;
        case 5: return 2 + 0.2f * f;
        case 6: return 3 + 0.1f * f;
        default: return 2 + 0.2f * f;
    }
}

std::string taskmanager::titleOf(int kind, float maxspeed, bool drawn) {
    switch (kind) {
        case 0: return "Wheelie";
        case 1: return "Endo";
        case 2: return "Drift";
        case 3: return "Human bowling";
        case 4: return "Plate scratch";
        case 5: return "Fly";
        case 6: return drawn ? "Collect coin" : "Collect coins";
        default: return "Wheelie " + engine::formatFloat(maxspeed - 10) + " km/h";
    }
}

// A readout of 20 counts as 30 for moped numbers 13 to 16 and 23 to 26.
float taskmanager::taskSpeed(float speed, int mopedNumber) {
    const bool light = (mopedNumber >= 13 && mopedNumber <= 16) ||
                       (mopedNumber >= 23 && mopedNumber <= 26);
    return light ? speed * 1.5f : speed;
}

void taskmanager::start() {
    taskgoal = 1;
    tekstikohta = obj().child(0);
    tekstikohta2 = obj().child(1);
    howmanytaskdone = prefs().getInt(kDone);
    if (engine::GameObject* c = obj().child(2)) c->setActive(false);
}

void taskmanager::kaynnista() {
    moponumero = prefs().getInt(keys::mopo);
    if (engine::GameObject* c = obj().child(2)) c->setActive(false);
    mopo = find(names::mopo);
    // Without a moped maxspeed keeps its last value.
    if (BikeControl* bike = bikeOf(mopo)) maxspeed = static_cast<float>(bike->speedarvo);
    // The button rests while tasks run; a restart's pysayta frees it again.
    setButtonInteractable(false);
    taskitehtavat();
}

void taskmanager::taskitehtavat() {
    tasknumber = random().range(0, kKinds);
    taskmeter = 0;
    setTitle(titleOf(tasknumber, maxspeed, true));
    ready = 1;
    taskgoal = goalOf(tasknumber, howmanytaskdone);
    // Comes after taskgoal is set, as the slider takes its maximum from it.
    setSlider(0, true);
}

float taskmanager::stepProgress(const BikeControl& b) const {
    switch (tasknumber) {
        case 0: return b.Wheelie > 30 ? kStep : 0;
        case 1: return b.Endo > 5 ? kStep : 0;
        case 2: return b.suttaa == 1 ? kStep : 0;
        case 4: return b.Wheelie > 89 ? kStep : 0;
        case 5: return b.flight.onflyy == 1 ? kStep : 0;
        case 7:
            // Adds a whole point a step, not 0.02, so a goal of 2 is met after two such steps.
            // With maxspeed 40 the speed must be over 30, the same figure the title shows.
            return b.Wheelie > 40 && taskSpeed(b.speed, moponumero) > maxspeed - 10 ? 1.0f : 0;
        default: return 0;  // counted by the ride's calls
    }
}

void taskmanager::fixedUpdate() {
    if (ready != 1) return;
    setSlider(taskmeter, false);
    setTitle(titleOf(tasknumber, maxspeed, false));
    if (tasknumber != 3 && tasknumber != 6) {
        // The moped of the press; after a respawn nothing counts until the next press.
        const BikeControl* bike = bikeOf(mopo);
        if (!bike) return;
        taskmeter += stepProgress(*bike);
    }
    if (taskmeter >= taskgoal) finish();
}

// Paid to the moped there is now (a respawn replaces the one of the press); with none the task
// stays open and finishes at the first step that finds one.
void taskmanager::finish() {
    BikeControl* bike = bikeOf(find(names::mopo));
    if (!bike) return;
    // Clears ready first, so the following steps can't finish and pay the same task again.
    uusitaski();
    ++howmanytaskdone;
    prefs().setInt(kDone, howmanytaskdone);
    if (engine::GameObject* spawn = find(names::bikespawn).get()) {
        if (auto* b = spawn->getComponent<bikespawn>()) b->spawntaski();
    } else {
        engine::log("task completed without a bikespawn: no popup");
    }
    // The count already includes this task, so the very first one passes 1.
    bike->taskicoineja(howmanytaskdone);
}

void taskmanager::uusitaski() {
    setSlider(0, false);
    setTitle("Please wait...");
    ready = 0;
    obj().sendMessage(messages::laskeuusi);
}

engine::Sequence taskmanager::laskeuusi() {
    co_await engine::waitSeconds(5);
    taskitehtavat();
}

void taskmanager::pysayta() {
    ready = 0;
    setButtonInteractable(true);
}

// During the pause before the next task tasknumber still holds the old kind; a coin then raises
// the meter, but taskitehtavat zeroes it at the draw.
void taskmanager::otticoinin() {
    if (tasknumber == 6) taskmeter += 1;
}

void taskmanager::ihminenosuu() {
    if (tasknumber == 3) taskmeter += 1;
}

void taskmanager::setTitle(const std::string& s) {
    if (auto* t = tekstikohta2 ? tekstikohta2->getComponent<engine::Text>() : nullptr) t->text = s;
}

void taskmanager::setSlider(float value, bool withMax) {
    auto* s = tekstikohta ? tekstikohta->getComponent<engine::Slider>() : nullptr;
    if (!s) return;
    // The new maximum goes in before the value, so the value is set against the new range.
    if (withMax) s->maxValue = taskgoal;
    s->setValue(value);
}

void taskmanager::setButtonInteractable(bool on) {
    if (auto* b = getComponent<engine::Button>()) b->interactable = on;
}

REGISTER_COMPONENT(taskmanager) {
    using T = taskmanager;
    REGISTER_FIELD(ready);
    REGISTER_FIELD(tasknumber);
    REGISTER_FIELD(taskgoal);
    REGISTER_FIELD(taskmeter);
    REGISTER_FIELD(howmanytaskdone);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(maxspeed);
    REGISTER_FIELD(moponumero);
    REGISTER_FIELD(tekstikohta);
    REGISTER_FIELD(tekstikohta2);
    c.method("kaynnista", &T::kaynnista);
    c.method("taskitehtavat", &T::taskitehtavat);
    c.method("uusitaski", &T::uusitaski);
    c.method("laskeuusi", &T::laskeuusi);
    c.method("pysayta", &T::pysayta);
    c.method("otticoinin", &T::otticoinin);
    c.method("ihminenosuu", &T::ihminenosuu);
}

}  // namespace game
