#include "game/riding/BikeTriggers.h"

#include <array>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/modes/daily/dailytask.h"
#include "game/modes/levelcalculator.h"
#include "game/ridestart/bikespawn.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

using Action = void (*)(BikeControl&, engine::GameObject&);

struct TriggerRow {
    bool byTag;                              // else by the object's name
    std::array<std::string_view, 2> values;  // the second may be empty
    const char* what;                        // for the log line when the row fails
    Action enter;
    Action exit = nullptr;

    bool matches(const engine::GameObject& o) const {
        const std::string& key = byTag ? o.tag() : o.name();
        for (std::string_view v : values)
            if (!v.empty() && key == v) return true;
        return false;
    }
};

void obstacleCrash(BikeControl& b, engine::GameObject&) {
    // The wheelie in progress reaches only the experience; its coins are lost with the crash.
    // Until the start-up has found the calculator (1 s into the ride) there is none to tell,
    // and the crash itself must not wait for it.
    auto* calc = b.levelcalculator ? b.levelcalculator->getComponent<levelcalculator>() : nullptr;
    if (calc)
        calc->laske(2 * b.stunts.mytime);
    else
        engine::log("obstacle crash: no experience calculator yet");
    b.stunts.forfeitWheelie();
    b.crashes.riderCrash(b, b.speed, 0, 0);
    if (b.ismultiplayer != 0) {
        b.huoneenkka = 0;
        b.networkScore(0);
        engine::need(b.find("chatScripts").get(), "no chatScripts")
            .sendMessage(messages::lahetaviesti, std::string("Crashed"));
        return;
    }
    b.ready = 0;
    if (b.prefs().getInt(keys::dailytaskdone) == 0)
        if (engine::GameObject* o = b.find(names::dailytask).get())
            if (auto* task = o->getComponent<dailytask>()) task->tallennamaara();
}

void coneEnter(BikeControl& b, engine::GameObject& o) {
    b.triggers.coneEnter(b, o);
}

void coneExit(BikeControl& b, engine::GameObject& o) {
    b.triggers.coneExit(b, o);
}

// An area that is gone or switched off sends no exit.
bool coneStillThere(const ObjRef& r) {
    engine::GameObject* o = r.get();
    if (!o || o->destroyed() || !o->activeInHierarchy()) return false;
    auto* c = o->getComponent<engine::Collider>();
    return c && c->enabled();
}

void challengeStart(BikeControl&, engine::GameObject& o) {
    o.sendMessage(messages::alotahaaste);
}

// The finish pays like a coin grant; its popup says the level is done (it shows no amount).
void challengeFinish(BikeControl& b, engine::GameObject& o) {
    o.sendMessage(messages::koskee);
    b.coinGrant(1500);
    if (b.bikespawn)
        if (auto* spawn = b.bikespawn->getComponent<game::bikespawn>()) spawn->spawnratalapi();
}

void checkpointPassed(BikeControl& b, engine::GameObject&) {
    engine::need(b.find("maali").get(), "no maali").sendMessage(messages::checkpointnow);
}

void checkpointShown(BikeControl&, engine::GameObject& o) {
    o.sendMessage(messages::RemoveCheckpoint);
}

void lapEnd(BikeControl&, engine::GameObject& o) {
    o.sendMessage(messages::startrace);
}

void extraCoin(BikeControl& b, engine::GameObject& o) {
    b.destroy(&o);
    b.coinGrant(1500);
    // The task on the HUD may be absent or fail: the coin is paid and counted regardless.
    engine::guard(&b, "coin report to the task", [&] {
        engine::need(b.find("taskmanager").get(), "no taskmanager")
            .sendMessage(messages::otticoinin);
    });
    ++b.triggers.roundlisacoin;
}

void chest(BikeControl& b, engine::GameObject& o) {
    b.destroy(&o);
    b.coinGrant(10000);
}

void nitroPickup(BikeControl& b, engine::GameObject& o) {
    b.destroy(&o);
    engine::GameObject& at = engine::need(b.nitronpaikka.get(), "no nitronpaikka");
    engine::GameObject& effect = engine::need(
        b.instantiate("nitroobjekti", at.position(), at.rotation()), "no nitroobjekti");
    effect.setParent(&at, true);
    effect.setLocalPosition({0, 0, 0});
    effect.setLocalEulerAngles({0, 0, 0});
    effect.setLocalScale({1, 1, 1});
    b.boostnitro = 1;
}

void hiddenItem(BikeControl& b, engine::GameObject& o) {
    o.sendMessage(messages::koskee);
    b.coinGrant(20000);
}

void hiddenItemNear(BikeControl&, engine::GameObject& o) {
    engine::need(o.parent(), "hidden item collider without its item").sendMessage(messages::avaa);
}

void hiddenItemLeft(BikeControl&, engine::GameObject& o) {
    engine::need(o.parent(), "hidden item collider without its item").sendMessage(messages::sulkee);
}

void networkCoin(BikeControl& b, engine::GameObject& o) {
    o.sendMessage(messages::tuhoamut);
    b.coinGrant(1500);
}

const TriggerRow kTriggerTable[] = {
    {true, {"este"}, "obstacle", obstacleCrash},
    {false, {"estecone"}, "cone area", coneEnter, coneExit},
    {false, {"haaste0", "haaste1"}, "challenge start", challengeStart},
    {true, {"wheeliehaastemaali"}, "challenge finish", challengeFinish},
    {false, {"checkpoint"}, "time-attack checkpoint", checkpointPassed},
    {false, {"checkpointnakyy"}, "shown checkpoint", checkpointShown},
    {false, {"maali"}, "lap end", lapEnd},
    {true, {"lisacoin"}, "extra coin", extraCoin},
    {true, {"arkku"}, "chest", chest},
    {true, {"boostnitro"}, "nitro pickup", nitroPickup},
    {true, {"hiddenitem"}, "hidden item", hiddenItem},
    {false, {"hiddenitemcollider"}, "hidden item hint", hiddenItemNear, hiddenItemLeft},
    {true, {"multicoin"}, "network coin", networkCoin},
};

}  // namespace

// A row whose object is missing (no "maali" in a scene without time attack, say) gives up
// alone: the later rows of the same volume still act, so a coin is never lost to it.
void BikeTriggers::enter(BikeControl& b, engine::GameObject& other) {
    if (b.ready != 1) return;
    for (const TriggerRow& row : kTriggerTable)
        if (row.matches(other)) engine::guard(&b, row.what, [&] { row.enter(b, other); });
}

void BikeTriggers::exit(BikeControl& b, engine::GameObject& other) {
    for (const TriggerRow& row : kTriggerTable)
        if (row.exit && row.matches(other))
            engine::guard(&b, row.what, [&] { row.exit(b, other); });
}

// Leaving any cone area ends the bonus, even inside another one.
void BikeTriggers::coneEnter(BikeControl& b, engine::GameObject& area) {
    coneareas.emplace_back(&area);
    b.haastebonus = 1;
}

void BikeTriggers::coneExit(BikeControl& b, engine::GameObject& area) {
    std::erase_if(coneareas, [&](const ObjRef& r) { return !r || r.get() == &area; });
    b.haastebonus = 0;
}

void BikeTriggers::coneAreaCheck(BikeControl& b) {
    if (coneareas.empty()) return;
    std::erase_if(coneareas, [](const ObjRef& r) { return !coneStillThere(r); });
    if (coneareas.empty()) b.haastebonus = 0;
}

}  // namespace game
