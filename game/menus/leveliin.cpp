/*
 * Launches rides from map and challenge buttons, and paints the challenge buttons from the stored
 * progress. The chosen map travels through the preferences: clickme stores it and aloitarata reads
 * it back to pick the scene. The two special maps load their scenes directly, while the others
 * share the main ride scene, loaded in the background with a progress bar.
 */
#include "game/menus/leveliin.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace {

constexpr const char* kChallenge = "challenge";
constexpr const char* kUnlockedChallenge = "unlockedchallenge";
constexpr const char* kChallengeRanking = "challengeranking";

}  // namespace

void leveliin::click() const {
    engine::need(find(names::sound1).get(), "no sound1").sendMessage(messages::soitabuttonpush);
}

void leveliin::start() {
    // Every button that starts puts the choice back to the first map, so a map must be stored
    // after the buttons have started.
    prefs().setInt(keys::maa, maps::first);
    if (unlocked != 0) return;
    unlocked = 1;
    if (readybutton == 0) obj().child(2)->setActive(false);
}

void leveliin::clickme() {
    click();
    click();
    prefs().setInt(keys::maa, leveliinn);
    // Set before the load, so a stopped clock is not carried into it.
    time().timeScale = 1;
    aloitarata();
}

void leveliin::aloitarata() {
    click();
    engine::need(find(names::bikespawn)->getComponent<bikespawn>(), "no ride start").makeloading();
    // Read from the store and not from leveliinn, as aloitarata can also be called by itself and
    // then launches the map stored last.
    const int map = prefs().getInt(keys::maa);
    if (map == maps::lobbyMap) {
        engine().loadScene(scenes::lobby);
    } else if (map == maps::secondRideMap) {
        engine().loadScene(scenes::secondRide);
    } else {
        startSequence(loadRide(), "loadRide");
    }
}

engine::Sequence leveliin::loadRide() {
    // The shared pointer keeps the load's state alive while this sequence waits between frames.
    std::shared_ptr<engine::SceneLoad> load = engine().loadSceneAsync(scenes::mainRideName);
    if (!load) co_return;
    while (!load->isDone) {
        // Progress runs from 0 to 1, the label and the bar from 0 to 100: 0.5 shows as 50%.
        const float percent = load->progress * 100;
        setLabel(*find("Text_Load_Value"), engine::formatFloat(percent) + "%");
        engine::need(find("Slider_LoadingBar")->getComponent<engine::Slider>(),
                     "loading bar has no slider")
            .setValue(percent);
        co_await engine::waitFrame();
    }
}

void leveliin::startchallenge() {
    prefs().setInt(kChallenge, mylevel);
    click();
    prefs().setInt(keys::maa, maps::challenge);
    time().timeScale = 1;
    engine::need(find(names::bikespawn)->getComponent<bikespawn>(), "no ride start").makeloading();
}

// Levels count from 0 but are shown from 1, so mylevel 0 reads "Lvl 1". That level is open without
// a stored unlock; any other needs a stored 1, or the button keeps the look and state it had.
void leveliin::paivita() {
    unlockedchallenge = prefs().getInt(keys::numbered(kUnlockedChallenge, mylevel));
    setLabel(*obj().child(0), "Lvl " + std::to_string(mylevel + 1));
    if (unlockedchallenge != 1 && mylevel != 0) return;
    engine::need(getComponent<engine::Button>(), "challenge button without a button").interactable =
        true;
    engine::need(getComponent<engine::Image>(), "challenge button without a picture").color =
        engine::Color(1, 1, 1, 1);
    myranking = prefs().getInt(keys::numbered(kChallengeRanking, mylevel));
    if (myranking >= 1 && myranking <= 3) {
        // Child 3 is the first star, child 1 the third.
        for (int k = 1; k <= 3; ++k) {
            // With a ranking of 2, children 3 and 2 get star and child 1 gets star2.
            auto* picture = obj().child(4 - k)->getComponent<engine::Image>();
            engine::need(picture, "star without a picture").sprite = k <= myranking ? star : star2;
        }
    }
    // A ranking of 0 leaves the stars as they are. Otherwise all three are switched on, including
    // child 2, which start may have switched off.
    if (myranking != 0)
        for (int c = 3; c >= 1; --c) obj().child(c)->setActive(true);
}

REGISTER_COMPONENT(leveliin) {
    using L = leveliin;
    REGISTER_FIELD(leveliinn);
    REGISTER_FIELD(unlocked);
    REGISTER_FIELD(readybutton);
    REGISTER_FIELD(mylevel);
    REGISTER_FIELD(unlockedchallenge);
    REGISTER_FIELD(myranking);
    REGISTER_FIELD(star);
    REGISTER_FIELD(star2);
    c.method("clickme", &L::clickme);
    c.method("aloitarata", &L::aloitarata);
    c.method("startchallenge", &L::startchallenge);
    c.method("paivita", &L::paivita);
}

}  // namespace game
