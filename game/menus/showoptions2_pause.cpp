// The ride's pause: the game menu slides in over a frozen moped with the map of the
// surroundings, the hidden items left and the player's level; closing it lets the moped go on
// as it was.
#include <string>

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/menus/ride_pause.h"
#include "game/menus/showoptions2.h"
#include "game/modes/daily/dailytask.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

constexpr std::string_view kHiddens = "hiddens";
constexpr std::string_view kHiddenItem = "hiddenitem";
constexpr std::string_view kDailyDone = "dailytaskdone";
constexpr std::string_view kMaa = "maa";

}  // namespace

void showoptions2::pauseWithMap() {
    engine::need(mapcamera.get(), "the pause button has no map camera").setActive(true);
    park(names::gamemenu, {0, 0, 0});
    if (ride_pause::keepsRiding(scene().buildIndex())) return;
    ride_pause::freeze(*this, true);
    if (prefs().getInt(kMaa) != 1)
        engine::need(mapcamera->getComponent<engine::Camera>(), "the map camera has no camera")
            .orthographicSize = 400;
    respawns.clear();
    for (engine::GameObject* item : scene().findAllWithTag(kHiddenItem)) respawns.emplace_back(item);
    setLabel(named(kHiddens), std::to_string(respawns.size()) + " hiddens left");
    named(names::calculatorparent).child(0)->setActive(true);
    engine::need(find(names::mopo)->getComponent<BikeControl>()).roundcoins = 0;
    setLabelFontSize(named(kHiddens), 32);
}

void showoptions2::naytasettingsmenuaa() {
    engine::guard(this, "naytasettingsmenuaa", [&] {
        click();
        park(names::gamemenu, {0, 0, 0});
        // The day's wheelie progress is kept at every pause; a ride without the task, or a
        // task that cannot store, still pauses.
        if (prefs().getInt(kDailyDone) == 0)
            if (auto task = find(names::dailytask))
                if (auto* d = task->getComponent<dailytask>())
                    engine::guard(d, "tallennamaara", [d] { d->tallennamaara(); });
        if (ride_pause::keepsRiding(scene().buildIndex())) return;
        ride_pause::freeze(*this, false);
    });
}

void showoptions2::resume() {
    park(names::gamemenu, {9990, 0, 0});
    if (ride_pause::keepsRiding(scene().buildIndex())) return;
    ride_pause::release(*this);
}

void showoptions2::piilotamenuaa() {
    engine::guard(this, "piilotamenuaa", [&] { resume(); });
}

void showoptions2::naytakarttaa() {
    engine::guard(this, "naytakarttaa", [&] {
        const bool on = karttanakyy == 0;
        named(names::mapkameraparent).child(0)->setActive(on);
        named(names::canvas).child(0)->setActive(on);
        karttanakyy = on ? 1 : 0;
    });
}

}  // namespace game
