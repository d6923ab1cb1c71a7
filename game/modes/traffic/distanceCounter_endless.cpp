// The endless roads' operations of the traffic scorer: the run's record and its board, the
// results panel with its reward.
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"
#include "game/modes/traffic/distanceCounter.h"
#include "game/online/backend/playfaboma.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace {

constexpr int kPacketSeries = 18;
constexpr int kNoTrafficMap = 14;
constexpr std::string_view kBoardObject = "playfab";
// Both results panels get this name, whichever template they were made from.
constexpr std::string_view kPanelName = "endlessmenu";
constexpr std::string_view kRewardCounter = "liput2";

}  // namespace

// holder may be null; the log then names kBoardObject in its place.
playfaboma* distanceCounter::backendOn(engine::GameObject* holder) const {
    playfaboma* b = holder ? holder->getComponent<playfaboma>() : nullptr;
    if (!b)
        engine::log("distanceCounter: no backend on \"",
                    holder ? holder->name() : std::string(kBoardObject), "\", no board");
    return b;
}

// Each kind of endless road has its own record key. With traffic the scene decides between two,
// without traffic the stored map does.
void distanceCounter::tarkastaenkka() {
    const bool packet = scene().buildIndex() == kPacketSeries;
    std::string_view key;
    if (notraffic == 0) key = packet ? "endlessrecord2apacket" : "endlessrecord2a";
    else key = prefs().getInt("maa") == kNoTrafficMap ? "endlessrecorddia" : "endlessrecorddia2";
    // The run has to beat both record and the stored value. With record at 3000 and 3200 stored, a
    // run of 3500 is written; with 4000 stored it is not.
    const float run = static_cast<float>(passedDistance);
    // A run shorter than the stored best (the day's, for the boards) leaves it standing: the
    // board still opens and posts the best.
    if (record < run && prefs().getFloat(key) < run) prefs().setFloat(key, run);
    // Rides without traffic keep a record but open no board.
    if (notraffic == 0)
        if (playfaboma* b = backendOn(find(kBoardObject).get()))
            packet ? b->gotoleadernow4bb() : b->gotoleadernow4b();
}

// login is called on the panel's own backend component, not the scene's. five and one are the
// distances that must be exceeded for a reward of 5 or 1.
void distanceCounter::resultsPanel(std::string_view templateName, void (playfaboma::*login)(),
                                   int five, int one) {
    engine::GameObject& canvas = engine::need(find(names::canvas).get(), "no Canvas");
    engine::GameObject& panel = engine::need(
        instantiate(templateName, canvas.position(), canvas.rotation()), "no results panel");
    panel.setParent(&canvas, false);
    // The panel is created at the canvas's world pose; zeroing the local pose after parenting puts
    // it on the canvas's own origin.
    panel.setLocalPosition({0, 0, 0});
    panel.setLocalEulerAngles({0, 0, 0});
    panel.setName(std::string(kPanelName));
    if (playfaboma* b = backendOn(&panel)) (b->*login)();

    int reward = 0;
    // The larger limit is tested first, since a run beyond it also passes the smaller. With limits
    // of 5000 and 1000, 5001 m earns 5, 5000 m earns 1 and 1000 m nothing.
    if (passedDistance > five) reward = 5;
    else if (passedDistance > one) reward = 1;
    if (reward == 0) return;
    engine::guard(this, "reward", [&] {
        bikespawn& spawn = engine::need(
            engine::need(find(names::bikespawn).get(), "no bikespawn").getComponent<bikespawn>(),
            "no bikespawn");
        if (reward == 5) spawn.spawnliput5();
        else spawn.spawnliput();
    });
    prefs().setInt(kRewardCounter, prefs().getInt(kRewardCounter) + reward);
}

void distanceCounter::laskepisteet() { resultsPanel("endlessmenu", &playfaboma::loginjasavetastuntti2c, 5000, 1000); }
// The lower limits pay sooner: 2500 m earns 5 here but 1 through laskepisteet.
void distanceCounter::laskepisteet2() { resultsPanel("endlessmenu2", &playfaboma::loginjasavetastuntti2b, 2000, 500); }

}  // namespace game
