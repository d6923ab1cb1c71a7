/*
 * Runs one attempt at a level from start to finish. alotahaaste loads the stored level, spawns the
 * checkpoint, sets endtimer and sends the alkoi message; alkoi gives the rider time to begin and
 * then sets ready to 1. From there update runs the clock and watches the stunt. An attempt ends in
 * kammasi when it fails or in maalissa when the checkpoint is reached, and both put ready back to
 * 0, which stops update.
 */
#include "game/modes/challenge/haastecore.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/modes/challenge/haastecheckpoint.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

constexpr const char* kCheckpoint = "checkpointwheelie";
// The clock's limit of each band of fifty levels.
constexpr float kLimits[8] = {40, 35, 30, 25, 20, 18, 16, 12};

int clampLevel(int level) {
    return std::clamp(level, 0, haastecore::kLevels - 1);
}

// The level label is a 3D text in the world; a UI text serves as well.
void setAnyText(engine::GameObject& o, const std::string& s) {
    if (auto* mesh = o.getComponent<engine::TextMesh>()) {
        mesh->text = s;
        return;
    }
    engine::need(o.getComponent<engine::Text>(), "label has no text").text = s;
}

}  // namespace

int haastecore::modelOf(int level) {
    return clampLevel(level) % kModels;
}

float haastecore::limitOf(int level) {
    // Level 120 gives 120 / 50 = 2 and so a limit of 30; the clamp keeps the index within 0..7.
    return kLimits[clampLevel(level) / kModels];
}

BikeControl& haastecore::bike() const {
    return engine::need(mopo->getComponent<BikeControl>(), "moped without BikeControl");
}

bool haastecore::stuntOn(const BikeControl& b) const {
    // A Wheelie of exactly 1 counts neither as on here nor as broken in stuntBroken.
    return twin_.drift ? b.suttaa == 1 : b.Wheelie > 1;
}

bool haastecore::stuntBroken(const BikeControl& b) const {
    return twin_.drift ? b.suttaa == 0 : b.Wheelie < 1;
}

void haastecore::setTime(const std::string& s) const {
    setAnyText(*timetext, s);
}

void haastecore::showLevel() const {
    setAnyText(*leveltext, "Level " + std::to_string(haastenum + 1));
}

void haastecore::start() {
    haastenum = prefs().getInt(twin_.levelKey);
    showLevel();
    timetext = find("timetext");
}

void haastecore::alotahaaste() {
    haastenum = prefs().getInt(twin_.levelKey);
    mopo = find(names::mopo);
    // One finish checkpoint at a time, whichever challenge spawned it: a start meanwhile only
    // shows the caption and arms again.
    if (!find(kCheckpoint)) {
        engine::GameObject& anchor =
            engine::need(find(twin_.anchor).get(), "no anchor for the challenge checkpoint");
        // The number selects the model: level 120 gives 120 % 50 = 20, so "checkpointwheelie20".
        const std::string model = kCheckpoint + std::to_string(modelOf(haastenum));
        engine::GameObject& cp = engine::need(
            instantiate(model, anchor.position(), engine::Quat::identity()), "no checkpoint model");
        cp.setParent(&anchor, true);
        cp.setLocalPosition({0, 0, 0});
        cp.setLocalScale({2, 2, 2});
        cp.setLocalEulerAngles({0, 180, 0});
        // The name without its number is what the test above and kammasi search for.
        cp.setName(kCheckpoint);
        endtimer = limitOf(haastenum);
        if (twin_.drift)
            engine::need(cp.getComponent<haastecheckpoint>(), "checkpoint without haastecheckpoint")
                .onkowheeliehaaste = 0;
    }
    setTime(twin_.caption);
    obj().sendMessage(messages::alkoi);
}

engine::Sequence haastecore::alkoi() {
    co_await engine::waitSeconds(2);
    // A stunt already on after 2 s starts the clock at once. Otherwise the rider gets 2 s more,
    // and then update ends the attempt if the stunt is still broken.
    if (stuntOn(bike())) {
        ready = 1;
        co_return;
    }
    co_await engine::waitSeconds(2);
    ready = 1;
}

void haastecore::update() {
    if (ready != 1) return;
    BikeControl& b = bike();
    // The step is taken per frame, not per second: a limit of 40 lasts about 2000 frames, some 33
    // s at 60 frames a second, and twice that while haastebonus is not 0.
    endtimer -= b.haastebonus != 0 ? 0.01f : 0.02f;
    if (endtimer < 0) {
        kammasi();
        return;
    }
    setTime("Time left: " + engine::formatPattern(endtimer, "#"));
    if (stuntBroken(b)) kammasi();
}

void haastecore::kammasi() {
    ready = 0;
    // haastenum and its stored value stay as they are, so the next start tries the same level
    // again.
    if (engine::GameObject* cp = find(kCheckpoint).get()) destroy(cp);
    setTime("");
}

void haastecore::maalissa() {
    ready = 0;
    // Levels wrap: after 399, shown as "Level 400", comes 0, shown as "Level 1". The checkpoint
    // itself is destroyed by its koskee after this call.
    haastenum = haastenum + 1 >= kLevels ? 0 : haastenum + 1;
    prefs().setInt(twin_.levelKey, haastenum);
    showLevel();
    setTime("");
}

}  // namespace game
