/*
 * Turns presses in the ride's menu into scene loads, stored settings and changes to the map panel.
 * Leaving takes two paths: an ordinary ride loads scene 0 at once, while a network ride
 * disconnects first and leaves the scene change to a delayed sequence. The two control toggles
 * store the flipped value and load scene 1, leaving their own fields as they were. Only
 * karttaisona is changed here from press to press; it tells whether the map is large.
 */
#include "game/menus/gamemenu.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/menus/links.h"
#include "game/menus/ride_pause.h"
#include "game/online/network/netride.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace {

constexpr std::string_view kPanel = "Panel";
constexpr std::string_view kMapcamera = "mapcamera";

// Build indices 3, 5 and 6 count as network rides, which must leave the room before the scene
// changes.
bool networkRide(int buildIndex) { return buildIndex == 3 || buildIndex == 5 || buildIndex == 6; }

}  // namespace

void gamemenu::nextchallenge() { engine().loadScene(7); }

void gamemenu::levelmenupois() {
    engine::guard(this, "levelmenupois", [&] {
        engine::GameObject& panel = engine::need(find(names::levelupparent).get());
        panel.child(0)->setActive(false);
        // The parent stays active and is only moved far out of view, so that it can still be found
        // by name; child 0 is what gets switched off.
        panel.setLocalPosition({9990, 9990, 0});
    });
}

void gamemenu::avaadiscord() {
    openLink(*this, "links.groupChat");
}

void gamemenu::avaatube() {
    openLink(*this, "links.videoChannel");
}

void gamemenu::karttaisoksi() {
    engine::guard(this, "karttaisoksi", [&] {
        // Everything the toggle changes is found first: a map camera switched off (a pause by
        // the settings button leaves it off) changes nothing rather than half of it.
        engine::GameObject* panel = find(kPanel).get();
        engine::GameObject* map = find(kMapcamera).get();
        engine::GameObject* canvas = find(names::canvas).get();
        auto* rect = panel ? panel->getComponent<engine::RectTransform>() : nullptr;
        auto* cam = map ? map->getComponent<engine::Camera>() : nullptr;
        auto* canvasRect = canvas ? canvas->getComponent<engine::RectTransform>() : nullptr;
        if (!rect || !cam || !canvasRect) {
            engine::log("karttaisoksi: the map is not up, nothing changes");
            return;
        }
        // 1 means the map is large now, so this press shrinks it: back to panelplace, a square of
        // sizee (200 unless the scene sets another) and a camera size of 333. Any other value
        // enlarges it.
        if (karttaisona == 1) {
            panel->setLocalPosition(panelplace);
            rect->size = {sizee, sizee};
            cam->orthographicSize = 333;
            karttaisona = 0;
        } else {
            karttaisona = 1;
            panel->setLocalPosition({0, 0, 0});
            // The canvas height gives both sides, so the map stays square: a canvas 1920 by 1080
            // gives a panel of 1080 by 1080. The camera size goes from 333 to 999, three times the
            // ground in each direction.
            const float side = canvasRect->size.y;
            rect->size = {side, side};
            cam->orthographicSize = 999;
        }
    });
}

void gamemenu::togaragee() {
    if (networkRide(scene().buildIndex())) {
        leaveNetworkRide();
        // The scene change is left to the poisnyt sequence, so this path must return before the
        // direct load of scene 0 below.
        obj().sendMessage(messages::poisnyt);
        time().timeScale = 1;
        return;
    }
    // The loading display has a guard of its own: if it fails, the ride is still left.
    engine::guard(this, "togaragee loading", [&] {
        engine::need(find(names::bikespawn)->getComponent<bikespawn>()).makeloading();
    });
    time().timeScale = 1;
    engine().loadScene(0);
}

void gamemenu::lobbystapois() {
    // Others must not go on listing a player who went to the garage.
    leaveNetworkRide();
    engine().loadScene(0);
}

void gamemenu::leaveNetworkRide() {
    netride::leave(engine());
}

void gamemenu::changecontrols() {
    engine::guard(this, "changecontrols", [&] {
        engine::need(find(names::bikespawn)->getComponent<bikespawn>()).makeloading();
        // Any value but 1 becomes 1, and 1 becomes 0. This follows makeloading in the same guard,
        // so a failure there neither stores the setting nor reloads the ride.
        prefs().setInt("buttons", buttons != 1 ? 1 : 0);
        engine().loadScene(1);
    });
}

void gamemenu::changegears() {
    prefs().setInt("gears", gears == 1 ? 0 : 1);
    engine().loadScene(1);
}

// A sequence, so frames go on during the two seconds before scene 2 loads.
engine::Sequence gamemenu::poisnyt() {
    co_await engine::waitSeconds(2);
    engine().loadScene(2);
}

engine::Sequence gamemenu::nytpoistaalta() {
    co_await engine::waitSeconds(4);
    engine().loadScene(2);
}

REGISTER_COMPONENT(gamemenu) {
    using G = gamemenu;
    REGISTER_FIELD(buttons);
    REGISTER_FIELD(gears);
    REGISTER_FIELD(karttaisona);
    REGISTER_FIELD(panelplace);
    REGISTER_FIELD(sizee);
    // These share one signature and can be registered in a loop; the two sequences return another
    // type and are registered singly below.
    for (auto [name, op] : std::initializer_list<std::pair<const char*, void (G::*)()>>{
             {"nextchallenge", &G::nextchallenge},
             {"levelmenupois", &G::levelmenupois},
             {"avaadiscord", &G::avaadiscord},
             {"avaatube", &G::avaatube},
             {"karttaisoksi", &G::karttaisoksi},
             {"togaragee", &G::togaragee},
             {"lobbystapois", &G::lobbystapois},
             {"changecontrols", &G::changecontrols},
             {"changegears", &G::changegears},
             {"naytaloppupisteet", &G::naytaloppupisteet}})
        c.method(name, op);
    c.method("poisnyt", &G::poisnyt);
    c.method("nytpoistaalta", &G::nytpoistaalta);
}

}  // namespace game
