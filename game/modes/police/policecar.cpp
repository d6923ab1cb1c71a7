/*
 * Drives a police car that follows the moped and knocks it down during a chase. checkifgo runs
 * every 3 s and moves the car between its states, held in onkokohdetta (1 while chasing) and
 * oottaa (1 while waiting). Between those checks update steers through follow in every frame and
 * fixedUpdate turns the wheels, both only while isgoing is 1. The findparts sequences look the
 * moped up again after a delay and set the agent and these flags to match.
 */
#include "game/modes/police/policecar.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Light.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/modes/police/tahtiparent.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// The tag the chase rules look for; our moped carries "Player", so every check takes "mopo"
// again (cheap, once every 3 s).
constexpr std::string_view kTargetTag = "player";
// The show-off that starts a chase: a wheelie above this angle or a speed above this.
constexpr float kWheelieAngle = 1;
constexpr float kShowOffSpeed = 90;

// Fails when the target is missing or has no BikeControl, so call it only inside a guard or a try,
// as checkifgo and knockDown do.
BikeControl& bikeOf(const engine::Ref<engine::GameObject>& o) {
    return engine::need(engine::need(o.get(), "no target").getComponent<BikeControl>(),
                        "the target is no moped");
}

}  // namespace

void policecar::start() {
    alkupaikka = obj().position();
    obj().sendMessage(messages::findparts);
    agent = getComponent<engine::NavAgent>();
    // The first check comes at 2 s, after findparts has looked up the moped at 1 s. The method is
    // found by its registered name, so both strings must stay equal.
    invokeRepeating("checkifgo", 2, 3);
    if (agent) agent->warp(alkupaikka);
}

engine::Sequence policecar::findparts() {
    co_await engine::waitSeconds(1);
    kohde = find(names::mopo);
    // A waiting car skips this and keeps isgoing at 0, so update leaves it alone until startChase
    // releases it.
    if (oottaa == 0) {
        engine::need(agent.get(), "no agent").setEnabled(true);
        isgoing = 1;
        ready2 = 1;
    }
}

void policecar::siren(bool on) {
    auto* s = getComponent<engine::AudioSource>();
    if (!s) return;
    if (on) s->play();
    else s->stop();
}

// A waiting car is released and also raises the stars; a car already driving free only gets its
// flag and siren.
void policecar::startChase(bool fromWaiting) {
    onkokohdetta = 1;
    if (fromWaiting) {
        oottaa = 0;
        isgoing = 1;
        // A car stopped by a lost target drives again when it gives chase.
        if (agent) agent->resume();
    }
    siren(true);
    if (!fromWaiting) return;
    auto* stars = tahtiparent ? tahtiparent->getComponent<game::tahtiparent>() : nullptr;
    // Once the star row has reached its last stage (or without one) the car chases all the
    // same; there is nothing more to escalate.
    if (stars) stars->laskeenyt();
    else engine::log("policecar: no wanted-level stars to start, the chase goes on");
}

void policecar::checkifgo() {
    if (!kohde || kohde->tag() != kTargetTag) {
        kohde = find(names::mopo);
        if (!kohde) startSequence(findparts3());
    }
    const bool ok = engine::guard(this, "checkifgo", [&] {
        distance = engine::distance(engine::need(kohde.get(), "no target").position(),
                                    obj().position());
        const BikeControl& bike = bikeOf(kohde);
        // Either one is enough, and both limits are strict: speed 95 without a wheelie counts,
        // while exactly 90 with Wheelie at 1 does not.
        const bool showOff = bike.Wheelie > kWheelieAngle || bike.speed > kShowOffSpeed;
        if (onkokohdetta == 0 && oottaa == 1) {
            if (distance < kWaitingReach && showOff) startChase(true);
        } else if (onkokohdetta == 0 && oottaa == 0) {
            if (showOff && distance < kFreeReach) startChase(false);
        } else if (onkokohdetta == 1 && oottaa == 0) {
            // The chase ends beyond the same radius within which a free car starts one, so it can
            // begin again at a later check.
            if (distance > kFreeReach) {
                onkokohdetta = 0;
                siren(false);
            }
        } else if (onkokohdetta == 1 && oottaa == 1) {
            if (distance < kWaitingHold) oottaa = 0;
        }
    });
    // A failed check, such as one without a moped, drops the chase; the repeating call tries again
    // 3 s later.
    if (!ok) onkokohdetta = 0;
}

void policecar::knockDown() {
    const bool was = onkokohdetta == 1;
    // Cleared before the fall, so later frames within reach return early and one chase knocks the
    // moped down once.
    onkokohdetta = 0;
    if (!was) return;
    try {
        bikeOf(kohde).kaataa();
    } catch (const std::exception&) {
        engine::guard(this, "knockdown", [&] { bikeOf(kohde).kaataa(); });
        if (mylight) mylight->intensity = 0;
    }
}

void policecar::follow() {
    auto* s = getComponent<engine::AudioSource>();
    // Fades linearly with the distance last measured: 30 away gives 0.7, and from 100 on it is
    // silent.
    if (s) s->volume = onkokohdetta == 1 ? std::clamp(1 - 0.01f * distance, 0.0f, 1.0f) : 0.0f;
    engine::NavAgent& a = engine::need(agent.get(), "no agent");
    if (onkokohdetta == 1) {
        // From 1 up to 11 in 2/3 s and back down in 2/3 s.
        if (mylight)
            mylight->intensity =
                1 + engine::mathf::pingPong(static_cast<float>(time().time) * 15, 10);
        // Stops below 4, goes at 10 from 4 to just under 15, and at munvauhti from 15 on. Outside
        // a chase the last speed stays in force.
        a.speed = distance < 4 ? 0.0f : distance < 15 ? 10.0f : static_cast<float>(munvauhti);
    }
    const engine::Vec3 target = engine::need(kohde.get(), "no target").position();
    // Set with or without a chase, so a free car keeps trailing the moped; onkokohdetta decides
    // whether reaching it has any effect.
    a.setDestination(target);
    distance = engine::distance(target, obj().position());
    if (distance < kKnockDown) knockDown();
}

void policecar::update() {
    if (isgoing != 1) return;
    if (!kohde) {
        onkokohdetta = 0;  // the moped is gone (a respawn): nothing to follow this frame
        return;
    }
    if (!engine::guard(this, "policecar", [&] { follow(); })) onkokohdetta = 0;
}

void policecar::fixedUpdate() {
    if (isgoing != 1 || ready2 != 1 || !(distance > kWheelsStill)) return;
    // Five degrees per physics step make a full wheel turn in 72 steps, whatever the car's speed.
    const engine::Quat turn = engine::Quat::euler(5, 0, 0);
    for (auto* w : {&rengas1, &rengas2, &rengas3, &rengas4})
        if (*w) (*w)->setLocalRotation((*w)->localRotation() * turn);
}

// Parks the car once the moped can be found again: the agent gets its destination but is stopped,
// and isgoing at 0 halts update. For a free car findparts2 undoes this 5 s later, about 10 s after
// the loss was noticed.
engine::Sequence policecar::findparts3() {
    co_await engine::waitSeconds(5);
    kohde = find(names::mopo);
    engine::NavAgent& a = engine::need(agent.get(), "no agent");
    a.setDestination(engine::need(kohde.get(), "no target").position());
    a.setEnabled(true);
    a.stop();
    isgoing = 0;
    ready2 = 1;
    // The moped is back (a respawn): a free car takes up the chase again 5 s later.
    if (oottaa == 0) startSequence(findparts2());
}

engine::Sequence policecar::findparts2() {
    co_await engine::waitSeconds(5);
    kohde = find(names::mopo);
    engine::NavAgent& a = engine::need(agent.get(), "no agent");
    a.setDestination(engine::need(kohde.get(), "no target").position());
    a.setEnabled(true);
    a.resume();
    ready2 = 1;
    isgoing = 1;
}

// Refreshes only the target, as warrppii does after 1 s; the agent and the state flags stay as
// they are.
engine::Sequence policecar::targettii() {
    co_await engine::waitSeconds(2);
    kohde = find(names::mopo);
}

engine::Sequence policecar::warrppii() {
    co_await engine::waitSeconds(1);
    kohde = find(names::mopo);
}

REGISTER_COMPONENT(policecar) {
    using P = policecar;
    REGISTER_FIELD(agent);
    REGISTER_FIELD(kohde);
    REGISTER_FIELD(distance);
    REGISTER_FIELD(isgoing);
    REGISTER_FIELD(onkokohdetta);
    REGISTER_FIELD(oottaa);
    REGISTER_FIELD(munvauhti);
    REGISTER_FIELD(ready2);
    REGISTER_FIELD(rengas1);
    REGISTER_FIELD(rengas2);
    REGISTER_FIELD(rengas3);
    REGISTER_FIELD(rengas4);
    REGISTER_FIELD(mylight);
    REGISTER_FIELD(tahtiparent);
    REGISTER_FIELD(alkupaikka);
    c.method("checkifgo", &P::checkifgo);
    c.method("vauhtia", &P::vauhtia);
    c.method("findparts", &P::findparts);
    c.method("findparts2", &P::findparts2);
    c.method("findparts3", &P::findparts3);
    c.method("targettii", &P::targettii);
    c.method("warrppii", &P::warrppii);
}

}  // namespace game
