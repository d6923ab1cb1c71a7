/*
 * Times laps by adding up physics steps and samples the moped's pose on a repeating call; both
 * wait while running is not 1. Crossing the line goes through startrace, which judges the finished
 * lap first, then clears the clock and samples and lets jatkakisaa set running again after a
 * pause. A lap that beats the record has its samples copied over the ghost lap and written to the
 * store, where start reads them back. The counter laskurii ties the two laps together: it rises
 * with each sample taken now and picks the ghost sample that update steers toward.
 */
#include "game/modes/timeattack/timeattack.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/online/backend/playfaboma.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// Stands for "no best yet": startrace asks for time < record, so any counted lap under 999 s
// replaces it.
constexpr float kNoRecord = 999;
constexpr float kFollow = 0.03f;  // the ghost's share of the way to its next sample, per frame

// Minutes and the seconds left over, as the lap texts split the clock.
void split(float t, float& minutes, float& seconds) {
    // 125.5 comes out as 2 minutes and 5.5 seconds, and exactly 60 as 1 and 0. Anything below 60
    // skips the loop and stays in seconds.
    minutes = 0;
    seconds = t;
    while (seconds >= 60) {
        seconds -= 60;
        minutes += 1;
    }
}

// Map 12, "positionx" and index 3 give "12positionx3".
std::string sampleKey(int map, const char* what, int i) {
    return std::to_string(map) + what + std::to_string(i);
}

// The order must match the values array in keepAsGhost, which pairs with it by index: w comes
// before x, y and z of the rotation.
constexpr const char* kSampleFields[] = {"positionx", "positiony", "positionz", "rotationw",
                                         "rotationx", "rotationy", "rotationz"};

}  // namespace

std::string_view timeattack::recordKey(int mapId) {
    return mapId == maps::challenge ? keys::timeattack2 : keys::timeattack;
}

// 45 gives "Lap: 45", and 65 gives "Lap: 1:5".
std::string timeattack::lapText(float seconds) {
    float m = 0, s = 0;
    split(seconds, m, s);
    if (m == 0) return "Lap: " + engine::formatPattern(s, "#");
    return "Lap: " + engine::formatPattern(m, "#") + ":" + engine::formatPattern(s, "#");
}

// Unlike lapText it writes the minutes even when they are 0; 65.5 is split into 1 and 5.5.
std::string timeattack::resultText(float seconds) {
    float m = 0, s = 0;
    split(seconds, m, s);
    return "My time\n" + engine::formatFloat(m) + ":" + engine::formatPattern(s, "#.#");
}

void timeattack::start() {
    timetext = find("timetext");
    const int storedMap = prefs().getInt(keys::maa);
    const std::string_view key = recordKey(storedMap);
    record = prefs().getFloat(key);
    maa = storedMap;
    // A stored value under 4 would block the record for good, since no counted lap could be lower.
    // It is replaced in the store and in memory.
    if (record < kShortestLap) {
        prefs().setFloat(key, kNoRecord);
        record = kNoRecord;
    }
    obj().sendMessage(messages::findparts);
    if (prefs().hasKey(sampleKey(maa, "positionx", 0))) {
        // Reads until the first index without a "positionx" key. Both vectors grow together, so
        // one index serves position and rotation in update.
        for (int i = 0; prefs().hasKey(sampleKey(maa, "positionx", i)); ++i) {
            auto f = [&](const char* what) { return prefs().getFloat(sampleKey(maa, what, i)); };
            ennatyspaikat.push_back({f("positionx"), f("positiony"), f("positionz")});
            ennatysasennot.push_back(
                {f("rotationx"), f("rotationy"), f("rotationz"), f("rotationw")});
        }
    }
    // The label is refreshed once a second, while the clock itself advances in fixedUpdate.
    invokeRepeating("paivitaaika", 1, 1);
    ghostii = find("ghost");
}

engine::Sequence timeattack::findparts() {
    co_await engine::waitSeconds(3);
    mopo = find(names::mopo);
    // A repeated findparts message only refreshes mopo. A second repeating call would take samples
    // twice as often and run laskurii ahead of the ghost lap.
    if (samplerStarted_) co_return;
    samplerStarted_ = true;
    invokeRepeating("updateposition", 0.3f, 0.3f);
}

engine::Sequence timeattack::jatkakisaa() {
    co_await engine::waitSeconds(2);
    running = 1;
}

engine::Sequence timeattack::lookUpMopedLater() {
    co_await engine::waitSeconds(3);
    // Cleared whether or not the look-up succeeds, so the next updateposition without a moped can
    // ask again.
    lookupPending_ = false;
    mopo = find(names::mopo);
}

void timeattack::updateposition() {
    if (running != 1 || pyorii != 1) return;
    engine::GameObject* m = mopo.get();
    if (!m) {
        // One look-up at a time: a moped gone for a while asks again 3 s after the first miss.
        if (!lookupPending_) {
            lookupPending_ = true;
            startSequence(lookUpMopedLater(), "lookUpMopedLater");
        }
        return;
    }
    // The position comes from the moped's root but the rotation from its first child; update
    // writes them back to the same two places on the ghost.
    const engine::Quat body = m->child(0)->rotation();
    paikat.push_back(m->position());
    asennot.push_back(body);
    ++laskurii;
}

void timeattack::fixedUpdate() {
    if (running != 1) return;
    engine::GameObject* m = mopo.get();
    if (!m) return;
    auto* bike = m->getComponent<BikeControl>();
    if (!bike) return;
    const bool wheelie = bike->Wheelie > 10;
    // A wheelie above 10 runs the clock at half speed: 100 steps add 1 s instead of 2 s.
    time += wheelie ? 0.01f : 0.02f;
    if (auto* t = timetext ? timetext->getComponent<engine::Text>() : nullptr)
        t->color = wheelie ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1);
}

void timeattack::paivitaaika() {
    if (running != 1) return;
    split(time, minsat, secat);
    setLabel(*timetext, lapText(time));
}

void timeattack::update() {
    if (running != 1 || ennatyspaikat.empty()) return;
    // Stops while a next sample still exists: with 10 ghost samples the last one steered to is
    // index 9, at laskurii 8. After that the ghost stays where it is.
    if (laskurii + 1 >= static_cast<int>(ennatyspaikat.size())) return;
    engine::GameObject* ghost = ghostii.get();
    if (!ghost) return;
    // Until the first sample of the lap is taken the ghost is put straight on its starting point,
    // rather than gliding back from where it was.
    if (laskurii == 0) {
        ghost->setPosition(ennatyspaikat[0]);
        return;
    }
    const size_t next = static_cast<size_t>(laskurii) + 1;
    // Each frame covers 3% of the remaining way, so after 18 frames toward one target about 42% is
    // covered; the ghost trails its samples smoothly instead of jumping.
    ghost->setPosition(engine::slerp(ghost->position(), ennatyspaikat[next], kFollow));
    engine::GameObject* body = ghost->child(0);
    body->setRotation(engine::slerp(body->rotation(), ennatysasennot[next], kFollow));
}

void timeattack::keepAsGhost(float zLift) {
    ennatyspaikat = paikat;
    ennatysasennot = asennot;
    engine::Prefs& p = prefs();
    // With 60 new samples over a stored lap of 80, indices 0 to 59 are overwritten and 60 to 79
    // deleted below. With no samples the whole stored lap is deleted.
    const int n = static_cast<int>(paikat.size());
    for (int i = 0; i < n; ++i) {
        const engine::Vec3 at = paikat[static_cast<size_t>(i)];
        const engine::Quat r = asennot[static_cast<size_t>(i)];
        const float values[] = {at.x, at.y, at.z + zLift, r.w, r.x, r.y, r.z};
        for (int k = 0; k < 7; ++k) p.setFloat(sampleKey(maa, kSampleFields[k], i), values[k]);
    }
    // A longer ghost lap stored before leaves samples past this one's end; the load reads up to
    // the first missing index, so they would replay after this lap. They go.
    for (int i = n; p.hasKey(sampleKey(maa, "positionx", i)); ++i)
        for (const char* f : kSampleFields) p.deleteKey(sampleKey(maa, f, i));
}


playfaboma* timeattack::backend() const {
    auto holder = find("playfab");
    return holder ? holder->getComponent<playfaboma>() : nullptr;
}

// One crossing ends a lap and begins the next. The result, record and ghost are taken from time
// and the samples, so that block has to stay ahead of the clearing. Without a checkpoint passed,
// the crossing only restarts the lap.
void timeattack::startrace() {
    mopo = find(names::mopo);
    running = 0;
    if (checkpoint > 0) {
        setLabel(*find("Canvas/mydailyscore"), resultText(time));
        // A lap ended during the 2 s pause after the line (or any lap faster than the start
        // step accepts as a record) is the line crossed twice, not a best time.
        if (time >= kShortestLap && time < record) {
            prefs().setFloat(recordKey(prefs().getInt(keys::maa)), time);
            record = time;
            // updateposition takes no samples unless pyorii is 1, so in other cases the earlier
            // ghost is left in place.
            if (pyorii == 1) keepAsGhost(0);
            if (playfaboma* b = backend()) b->aloginjasavetastuntti();
        } else if (playfaboma* b = backend()) {
            b->aloginfabiinjalatausldeader();
        }
    }
    time = 0;
    checkpoint = 0;
    paikat.clear();
    asennot.clear();
    laskurii = 0;
    // running stays 0 until jatkakisaa's wait is over, so neither clock nor sampler counts during
    // the pause.
    obj().sendMessage(messages::jatkakisaa);
    if (record == 0) record = kNoRecord;
    pyorii = 1;
}

// Ends the lap without comparing it to the record and without starting another; the samples become
// the ghost once a checkpoint was passed.
void timeattack::startrace2() {
    running = 0;
    if (checkpoint > 0) keepAsGhost(2);
    laskurii = 0;
}

void timeattack::stop() {
    time = 0;
    running = 0;
}

// Goes further than stop: the checkpoints are dropped and sampling stays off until startrace sets
// pyorii back to 1.
void timeattack::nollaa() {
    pyorii = 0;
    time = 0;
    checkpoint = 0;
    running = 0;
}

REGISTER_COMPONENT(timeattack) {
    using T = timeattack;
    REGISTER_FIELD(time);
    REGISTER_FIELD(record);
    REGISTER_FIELD(checkpoint);
    REGISTER_FIELD(running);
    REGISTER_FIELD(pyorii);
    REGISTER_FIELD(maa);
    REGISTER_FIELD(laskurii);
    REGISTER_FIELD(timetext);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(ghostii);
    // start and findparts schedule paivitaaika and updateposition by these names, so a rename has
    // to change both places.
    c.method("checkpointnow", &T::checkpointnow);
    c.method("startrace", &T::startrace);
    c.method("startrace2", &T::startrace2);
    c.method("stop", &T::stop);
    c.method("nollaa", &T::nollaa);
    c.method("nollaa2", &T::nollaa2);
    c.method("laitaplayfabiin", &T::laitaplayfabiin);
    c.method("findparts", &T::findparts);
    c.method("jatkakisaa", &T::jatkakisaa);
    c.method("paivitaaika", &T::paivitaaika);
    c.method("updateposition", &T::updateposition);
}

}  // namespace game
