// The moped's wallet and the stunt operations that messages reach: trick poses, the tail scrape
// and the rewards. Coins always go onto the wallet as it is stored at that moment, so a reward
// paid by another part of the game during the ride (a video, the daily task) is never
// overwritten by this component's older copy. The scoring itself is BikeStunts.
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/ride_keys.h"
#include "game/common/saturating.h"
#include "game/modes/levelcalculator.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/BikeControl.h"
#include "game/riding/bike_fields.h"
#include "game/riding/ride_objects.h"

namespace game {

namespace {

using ride::player;
using ride::roundEven;
using ride::spawner;

}  // namespace

// ---------------------------------------------------------------- coin grant

void BikeControl::storeCoins(int amount) {
    coins = saturatingAdd(prefs().getInt(keys::coins), amount);
    prefs().setInt(keys::coins, coins);
}

void BikeControl::addCoins(int amount) {
    storeCoins(amount);
    coinCounter(false);
}

void BikeControl::coinCounter(bool animate) {
    engine::GameObject* counter = coinobject.get();
    if (!counter) return;
    if (auto* t = counter->getComponent<engine::Text>()) t->text = std::to_string(coins);
    if (!animate) return;
    if (auto* a = counter->getComponent<engine::Animation>()) a->play();
}

void BikeControl::coinSound() {
    if (auto* s = player(sound1)) s->soitacoinii();
}

void BikeControl::experience(float amount) {
    engine::GameObject* calc = levelcalculator.get();
    if (!calc) return;
    calc->setActive(true);
    if (auto* l = calc->getComponent<game::levelcalculator>()) l->laske(amount);
}

// ---------------------------------------------------------------- operations

void BikeControl::createstuntnew(int numbersz) {
    if (numbersz <= 0) {
        stunt = 0;
        if (LeftFoot) LeftFoot->setLocalPosition(alkupaikkaleftFoot);
        if (RightFoot) RightFoot->setLocalPosition(alkupaikkarightFoot);
        if (leftarm) leftarm->setLocalPosition(alkupaikkaleftarm);
        if (rightarm) rightarm->setLocalPosition(alkupaikkarightarm);
    } else {
        stunt = 1;
    }
    randomstunt = numbersz;
    stunts.trickStarted();
    if (auto* rider = playerr ? playerr->getComponent<BikeAnimation>() : nullptr)
        rider->onkostuntti = numbersz;
}

void BikeControl::lopettitemput() {
    stunts.comboOver();
}

engine::Sequence BikeControl::lopetastuntit() {
    co_await engine::waitSeconds(2);
    stunt = 0;
    randomstunt = 0;
}

void BikeControl::tailosuunyt() {
    if (auto* s = player(sound1)) s->soitatail();
    auto* b = spawner(bikespawn);
    if (b) b->spawntail();
    addCoins(500);
    if (b) {
        b->coins = 500;
        b->spawncoins();
    }
    coinCounter(true);
    roundcoins += 500;
}

void BikeControl::palkitse() {
    addCoins(roundEven(roundcoins));
    coinCounter(true);
    coinSound();
}

void BikeControl::palkitse2() {
    addCoins(20000);
}

void BikeControl::taskicoineja(int taskinumero) {
    const int amount = 500 + 100 * taskinumero;
    addCoins(amount);
    if (auto* b = spawner(bikespawn)) {
        b->taskicoinii = std::to_string(amount);
        b->spawnstuntcoinscircle3();
    }
    coinCounter(true);
    coinSound();
    roundcoins += static_cast<float>(amount);
}

void BikeControl::registerStunts(engine::ClassBuilder<BikeControl>& c) {
    using B = BikeControl;
    BIKE_PART_FIELD(stunts, mytime2);
    BIKE_PART_FIELD(stunts, eturengasoliylhaal);
    BIKE_PART_FIELD(stunts, takaengasoliylhaal);
    BIKE_PART_FIELD(stunts, alkukeulintavaihe);
    BIKE_PART_FIELD(stunts, suttauslaskuri);
    BIKE_PART_FIELD(stunts, suttauslaskuri2);
    BIKE_PART_FIELD(stunts, laskeekiekkaa);
    BIKE_PART_FIELD(stunts, howmanytrick);
    BIKE_PART_FIELD(stunts, roundmytime);
    BIKE_PART_FIELD(stunts, roundmytime2);
    BIKE_PART_FIELD(stunts, roundmytime3);
    BIKE_PART_FIELD(stunts, roundlongestmytime);
    REGISTER_FIELD(LeftFoot2);
    REGISTER_FIELD(LeftFoot3);
    REGISTER_FIELD(LeftFoot4);
    REGISTER_FIELD(RightFoot2);
    REGISTER_FIELD(RightFoot3);
    REGISTER_FIELD(RightFoot4);
    REGISTER_FIELD(leftarm2);
    c.method("createstuntnew", &B::createstuntnew);
    c.method("lopettitemput", &B::lopettitemput);
    c.method("lopetastuntit", &B::lopetastuntit);
    c.method("tailosuunyt", &B::tailosuunyt);
    c.method("palkitse", &B::palkitse);
    c.method("palkitse2", &B::palkitse2);
    c.method("taskicoineja", &B::taskicoineja);

    BIKE_PART_FIELD(flight, oliilmassa);
    BIKE_PART_FIELD(flight, hypynalku);
    BIKE_PART_FIELD(flight, hypynloppu);
    BIKE_PART_FIELD(flight, woblaa);
    c.method("kaviilmas", &B::kaviilmas);
    c.method("woblaanyt", &B::woblaanyt);

    BIKE_PART_FIELD(crashes, tormas);
    BIKE_PART_FIELD(crashes, hajoomislaskuri);
    c.method("kaataa", &B::kaataa);
    c.method("kaatuunyttimer", &B::kaatuunyttimer);
    c.method("kaatuunyt", &B::kaatuunyt);
    c.method("kaatuustunt", &B::kaatuustunt);
    c.method("kaatuuuus", &B::kaatuuuus);
    c.method("stoppaa", &B::stoppaa);
    c.method("nollaa", &B::nollaa);
    c.method("palauta", &B::palauta);
    c.method("ekakertapaalle", &B::ekakertapaalle);
    c.method("ekakertapaaltapois", &B::ekakertapaaltapois);
    c.method("savetaodo", &B::savetaodo);
}

}  // namespace game
