// The ride launches: each writes the map id and the mode keys, puts the loading overlay up and
// loads its ride scene, which replaces this one after the click has returned.
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"
#include "game/menus/showoptions2.h"
#include "game/online/network/netride.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace {

constexpr const char* kTrackText = "Loading track...\n";

struct LaunchRow {
    int code;
    int maa;
    std::optional<int> trafficoff;  // the highway leaves the previous launch's value
    std::string_view modeKey;       // empty: none
    int modeValue;
    bool modeKeyAfterOverlay;
    const char* loadingText;
    int scene;
};

// Build index 2 is the multiplayer lobby, 3 and 6 are network rides: they load like the rest.
constexpr std::array<LaunchRow, 17> kLaunches = {{
    {3113, 0, 1, {}, 0, false, kTrackText, 1},
    {311311, 0, 0, {}, 0, false, kTrackText, 1},
    {311316, 1, 0, keys::intense, 0, false, kTrackText, 1},
    {3114, maps::highway, std::nullopt, {}, 0, false, "Loading Highway...\n", 1},
    {311312, 2, 0, {}, 0, false, kTrackText, 2},
    {311312222, 2, 0, keys::intense, 0, false, kTrackText, 2},
    {311313, 2, 0, {}, 0, false, kTrackText, 3},
    {311314, 3, 0, {}, 0, false, kTrackText, 6},
    {311315, 7, 0, {}, 0, false, kTrackText, 7},
    {3113166, 10, 0, keys::intense, 1, true, kTrackText, 10},
    {411315, 14, 0, {}, 0, false, kTrackText, 14},
    {511315, 15, 0, {}, 0, false, kTrackText, 14},
    {4113152, 15, 0, keys::stuntarea, 0, false, kTrackText, 15},
    {41131522, 15, 0, keys::stuntarea, 1, false, kTrackText, 15},
    {4113153, 16, 0, {}, 0, false, kTrackText, 16},
    {4113154, 17, 0, {}, 0, false, kTrackText, 17},
    {3113169, 19, 0, keys::intense, 0, false, kTrackText, 19},
}};

const LaunchRow* launchRow(int code) {
    for (const LaunchRow& r : kLaunches)
        if (r.code == code) return &r;
    return nullptr;
}

}  // namespace

bool showoptions2::launchCode(int code) {
    engine::Prefs& p = prefs();
    if (const LaunchRow* row = launchRow(code)) {
        if (code == 3114) {
            // Riding the highway wears the installed parts.
            stand().vahennaosienkuntoa();
        }
        click();
        p.setInt(keys::maa, row->maa);
        if (row->trafficoff) p.setInt(keys::trafficoff, *row->trafficoff);
        if (!row->modeKey.empty() && !row->modeKeyAfterOverlay)
            p.setInt(row->modeKey, row->modeValue);
        bikespawn& start = rideStart();
        start.loadingtext = row->loadingText;
        start.makeloading();
        if (!row->modeKey.empty() && row->modeKeyAfterOverlay)
            p.setInt(row->modeKey, row->modeValue);
        engine().loadScene(row->scene);
        return true;
    }
    if (code != 9 && code != 12 && code != 13) return false;
    // Free rides and the daily event ride the moped on show, confirmed or not.
    if (code == 9) named(names::camerapivot).setPosition({0.13f, -4.8f, 40.31f});
    click();
    p.setInt(keys::maa, code == 13 ? maps::freeTrack : maps::freeRide);
    if (code == 13) p.setInt(keys::dailyevent, 1);
    time().timeScale = 1;
    rideStart().makeloading();
    p.setInt(keys::mopo, stand().mopo);
    engine().loadScene(scenes::mainRide);
    // The garage camera's extra view goes off in the scene being left.
    if (code != 9) named(names::mainCamera).child(0)->setActive(false);
    return true;
}

void showoptions2::garageenmenusta() {
    engine::guard(this, "garageenmenusta", [&] {
        // From the lobby or a network track the player leaves the room and the connection
        // first, or the others would go on listing them.
        const int here = scene().buildIndex();
        if (here == scenes::lobby || scenes::isNetworkRide(here)) netride::leave(engine());
        time().timeScale = 1;
        click();
        bikespawn& start = rideStart();
        start.loadingtext = "Loading garage...\n";
        start.makeloading();
        engine().loadScene(scenes::garage);
    });
}

}  // namespace game
