/*
 * Each restart first goes through opening, which undoes the paused or muted state, and then splits
 * by ride type. A network ride keeps its moped, reached through the camera's target, and resets it
 * by message. In a single-player ride clearRide destroys the old objects and sends this object a
 * message that starts respawn as a timed sequence. That sequence spawns first and hands the camera
 * its new target last. Panels are hidden by moving them far away, not by switching them off.
 */
#include "game/ridestart/restart.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// A parked panel stays active, so a later find by name can still reach it.
constexpr engine::Vec3 kParked{9990, 9990, 0};
constexpr const char* kCrashMenu = "crashmenu";
constexpr const char* kWinnerScreen = "winnerscreen";
constexpr const char* kContinueButton = "Button_Continue";

// The video button is switched off after a video's reward, so a find of active objects would
// miss it: look through every object of the scene.
void showContinueButton(engine::Scene& s) {
    // The first live match is enough; with none the function throws, so the caller does not go on
    // without the button.
    for (engine::GameObject* o : s.objects())
        if (o->name() == kContinueButton && !o->destroyed()) {
            o->setActive(true);
            return;
        }
    throw engine::MissingObject(kContinueButton);
}
constexpr const char* kTaskManager = "taskmanager";
constexpr const char* kBroken = "tankki";

// Other methods here also use this camera's target as the way to the player's moped in a network
// ride.
BikeCamera& rideCamera(const engine::Component& c) {
    return engine::need(c.find(names::mainCamera)->getComponent<BikeCamera>(),
                        "Main Camera has no BikeCamera");
}

void park(const engine::Component& c, std::string_view name) {
    c.find(name)->setLocalPosition(kParked);
}

}  // namespace

// With lockButton set, the button stays unusable until the aktivoi sequence frees it, so a caller
// that locks must also send that message.
void restart::opening(bool lockButton) {
    engine::need(find(names::sound1)->getComponent<sound1>(), "sound1 is missing")
        .soitabuttonpush();
    if (lockButton)
        if (auto* b = getComponent<engine::Button>()) b->interactable = false;
    engine::AudioListener::volume = 1;
    engine().time().timeScale = 1;
    if (auto look = find(names::kamerakaantyy); look && look->childCount() > 0)
        look->child(0)->setActive(false);
}

void restart::restartkuollut() {
    fromStart(true);
}

void restart::restartnew() {
    fromStart(false);
}

// Shared by the restart after a crash and the fresh start. afterCrash decides whether the moped is
// put back at its spawn place, and whether the throttle stick and the continue button are shown
// again.
void restart::fromStart(bool afterCrash) {
    opening(true);
    if (scenes::isNetworkRide(scene().buildIndex())) {
        // The same moped object lives on here, so nothing is destroyed or spawned and the camera
        // keeps its target.
        engine::GameObject& moped = *rideCamera(*this).target;
        if (afterCrash) {
            moped.setPosition(find(names::spawnplace)->position());
            moped.setLocalEulerAngles({0, 90, 0});
            park(*this, names::levelupparent);
            moped.sendMessage(messages::nollaa);
            engine().time().timeScale = 1;
            if (auto level = find(names::levelcalculator)) level->sendMessage(messages::piilota);
        } else {
            park(*this, names::gamemenu);
            park(*this, names::levelupparent);
            moped.sendMessage(messages::nollaa);
        }
    } else {
        // Detached before clearRide destroys the moped and the rider; the restart after a crash
        // leaves the camera's parent alone.
        if (!afterCrash) find(names::mainCamera)->setParent(nullptr, true);
        // Values 4 and 5 load the main ride and 6 the second ride; any other value restarts within
        // the present scene.
        const int maa = prefs().getInt(keys::maa);
        if (maa == 4 || maa == 5) engine().loadScene(scenes::mainRide);
        if (maa == 6) engine().loadScene(scenes::secondRide);
        clearRide("oottaa");
        if (afterCrash) showThrottleStick();
    }
    if (afterCrash) showContinueButton(scene());
    obj().sendMessage(messages::aktivoi);
}

// Leaves the button usable, because this path does not send the aktivoi message that would unlock
// it.
void restart::restartkuollut2() {
    opening(false);
    if (prefs().getInt(keys::maa) == 4 || prefs().getInt(keys::maa) == 5)
        engine().loadScene(scenes::mainRide);
    clearRide("oottaa2");
    showThrottleStick();
}

// respawn is the name of the message sent at the end, "oottaa" or "oottaa2", and so picks which
// spawn follows. The camera's ready flag is dropped before its moped is destroyed.
void restart::clearRide(const char* respawn) {
    if (auto tasks = find(kTaskManager)) tasks->sendMessage(messages::pysayta);
    rideCamera(*this).ready = 0;
    // A missing moped or rider stops the restart here, before any respawn is asked for.
    scene().destroy(&engine::need(find(names::mopo).get(), "no moped to clear"));
    scene().destroy(&engine::need(find(names::player).get(), "no rider to clear"));
    // Emptied first, so the list holds the pieces of this clearing only.
    respawns.clear();
    // Only the loose pieces a crash knocked off: a tank still on a moped (another player's, an
    // opponent's) carries the same tag and stays.
    for (engine::GameObject* piece : scene().findAllWithTag(kBroken)) {
        if (piece->parent()) continue;
        respawns.emplace_back(piece);
        scene().destroy(piece);
    }
    engine().time().timeScale = 1;
    obj().sendMessage(respawn);
}

void restart::showThrottleStick() {
    const engine::Prefs& p = prefs();
    // Both settings must be 1 to leave the stick alone; nappikaasu 1 with any other steering value
    // still shows it.
    if (p.getInt(keys::nappikaasu) == 1 && p.getInt(keys::steering) == 1) return;
    find(names::control)->child(0)->setActive(true);
}

engine::Sequence restart::oottaa() {
    return respawn(false);
}

engine::Sequence restart::oottaa2() {
    return respawn(true);
}

// The wait of 0.5 s separates the clearing from the spawn. The camera looks for its new target
// another 1.5 s later, 2 s after the message, when the new moped has had time to appear.
engine::Sequence restart::respawn(bool atCrashPoint) {
    co_await engine::waitSeconds(0.5f);
    bikespawn& spawner =
        engine::need(find(names::bikespawn)->getComponent<bikespawn>(), "bikespawn is missing");
    // Start2 serves the restart at the crash point, start the one from the beginning.
    if (atCrashPoint)
        spawner.Start2();
    else
        spawner.start();
    park(*this, names::gamemenu);
    park(*this, names::playcontinueparent);
    co_await engine::waitSeconds(1.5f);
    rideCamera(*this).newtarget();
}

// Its 2 s match the 0.5 + 1.5 s of respawn, so a single-player restart cannot be pressed again
// while the spawn is still under way.
engine::Sequence restart::aktivoi() {
    co_await engine::waitSeconds(2);
    if (auto* b = getComponent<engine::Button>()) b->interactable = true;
}

// Nothing is reset: the moped keeps its place and only gets its ready flag back.
void restart::continunemultipl() {
    park(*this, names::gamemenu);
    park(*this, kCrashMenu);
    engine::GameObject& moped = *rideCamera(*this).target;
    engine::need(moped.getComponent<BikeControl>(), "the moped has no BikeControl").ready = 1;
}

void restart::siirrawinner() {
    park(*this, kWinnerScreen);
}

void restart::removeall() {
    prefs().deleteAll();
    // Back to the garage at once, as the career reset does: no component of this ride lives
    // on to write its stale values into the empty save.
    engine().loadScene(scenes::garage);
}

// clearRide passes "oottaa" and "oottaa2" as plain strings, so these registered names must change
// together with them.
REGISTER_COMPONENT(restart) {
    REGISTER_FIELD(respawns);
    c.method("restartkuollut", &restart::restartkuollut);
    c.method("restartkuollut2", &restart::restartkuollut2);
    c.method("restartnew", &restart::restartnew);
    c.method("continunemultipl", &restart::continunemultipl);
    c.method("siirrawinner", &restart::siirrawinner);
    c.method("removeall", &restart::removeall);
    c.method("oottaa", &restart::oottaa);
    c.method("oottaa2", &restart::oottaa2);
    c.method("aktivoi", &restart::aktivoi);
}

}  // namespace game
