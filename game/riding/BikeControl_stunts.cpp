// Stunt scoring: wheelies, stoppies, burnouts, pivot spins, circle wheelies and tail scrapes are
// measured while they last and paid when they end. Coins always go onto the wallet as it is
// stored at that moment, so a reward paid by another part of the game during the ride (a video,
// the daily task) is never overwritten by this component's older copy.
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

namespace game {

namespace {

// Whole coins from a float amount: the nearest integer, a tie going to the even one.
int roundEven(float v) {
    return engine::mathf::roundToInt(v);  // saturates: a huge amount is no undefined cast
}

game::bikespawn* spawner(const ObjRef& o) {
    return o ? o->getComponent<game::bikespawn>() : nullptr;
}

game::sound1* player(const ObjRef& o) {
    return o ? o->getComponent<game::sound1>() : nullptr;
}

// The praise level of a wheelie of length m; below 0 means no praise.
int praiseLevel(float m) {
    if (m > 5000) return 6;
    if (m > 3000) return 5;
    if (m > 2000) return 4;
    if (m > 1000) return 3;
    if (m > 500) return 2;
    if (m > 200) return 1;
    if (m > 100) return 0;
    return -1;
}

void ease(const ObjRef& limb, const ObjRef& target) {
    engine::GameObject* l = limb.get();
    engine::GameObject* t = target.get();
    if (!l || !t) return;
    l->setPosition(l->position() + (t->position() - l->position()) * 0.3f);
    l->setRotation(engine::slerp(l->rotation(), t->rotation(), 0.3f));
}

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

// ---------------------------------------------------------------- physics-step places

void BikeControl::trickPoseStep() {
    switch (randomstunt) {
        case 1:
            ease(leftarm, leftarm2);
            break;
        case 2:
            ease(RightFoot, RightFoot2);
            ease(LeftFoot, LeftFoot2);
            break;
        case 3:
            ease(RightFoot, RightFoot3);
            ease(LeftFoot, LeftFoot3);
            break;
        case 4:
            ease(RightFoot, RightFoot4);
            ease(LeftFoot, LeftFoot4);
            break;
        default:
            break;
    }
}

void BikeControl::spinScoring() {
    // The pivot and circle rewards: 500 coins with the popup that names the trick.
    auto spinReward = [this](void (bikespawn::*popup)()) {
        laskeekiekkaa = 0;
        addCoins(500);
        if (auto* b = spawner(bikespawn)) (b->*popup)();
        coinCounter(true);
        coinSound();
        roundcoins += 500;
    };
    if (Endo > 5 && speed > 5) {
        laskeekiekkaa += steer;
        if (laskeekiekkaa < -120 || laskeekiekkaa > 120)
            spinReward(&bikespawn::spawnstuntcoinscircle3);
        // Slow and high on the front wheel the moped pivots round it.
        if (Endo > 40 && speed < 60) {
            laskeekiekkaa += steer;
            obj().rotate(engine::Vec3::up(), steer * 2.5f);
        }
    }
    if (Wheelie > 10) {
        laskeekiekkaa += steer;
        if (laskeekiekkaa < -200 || laskeekiekkaa > 200)
            spinReward(&bikespawn::spawnstuntcoinscircle);
    }
}

void BikeControl::burnoutEnd() {
    if (suttaa == 1 && input.accelFwd < 0.1f) {
        if (slip > 0.4f) slip -= 0.05f;
        suttauslopetuslaskuri += 1;
    } else {
        suttauslopetuslaskuri = 0;
    }
    if (suttauslopetuslaskuri <= 20) return;
    // A burnout on the spot (the first distance never grew) ends the same way but pays
    // nothing; left running, `suttaa` would hold the grip and gears of a burnout for good.
    const bool paid = suttauslaskuri > 0;
    const float d = suttauslaskuri2;
    const int amount = roundEven(d * 2.9f);
    if (paid)
        if (auto* s = spawner(bikespawn)) {
            s->coins = static_cast<float>(amount);
            s->spawncoinssuttauss();
        }
    suttauslopetuslaskuri = 0;
    slip = 0.4f;
    suttaa = 0;
    if (gearbox.automaatti == 0) tarkastanopeus2();
    laskeekiekkaa = 0;
    suttauslaskuri = 0;
    suttauslaskuri2 = 0;
    if (!paid) return;
    roundmytime3 += d;
    roundcoins += d * 0.5f;
    addCoins(amount);
    coinCounter(true);
    coinSound();
}

void BikeControl::burnoutDistance() {
    if (suttaa == 1 && grounded && speed > 1) suttauslaskuri += speed * 0.005f;
}

void BikeControl::burnoutWheelDistance() {
    if (suttaa == 1) suttauslaskuri2 += speed * 0.0036f;
}

void BikeControl::stoppieScoring() {
    if (Endo > 1) {
        takaengasoliylhaal = 1;
        if (grounded) mytime2 += speed * 0.005f;
        return;
    }
    if (takaengasoliylhaal != 1) return;
    const float s = mytime2;
    laskeekiekkaa = 0;
    takaengasoliylhaal = 0;
    const int amount = roundEven(s * 14.9f * static_cast<float>(howmanytrick + 1));
    addCoins(amount);
    experience(5 * s);
    if (auto* b = spawner(bikespawn)) {
        b->coins = static_cast<float>(amount);
        b->spawncoins();
    }
    coinCounter(true);
    roundcoins += s * 14.9f;
    roundmytime2 += s;
    if (s > myrecord2) {
        myrecord2 = s;
        prefs().setFloat(keys::myrecord2, s);
        if (auto* b = spawner(bikespawn)) b->spawnennatys();
    }
    coinSound();
    mytime2 = 0;
}

void BikeControl::plateScrape() {
    if (Wheelie > 89)
        if (auto* s = player(sound1)) s->soitalicence();
}

void BikeControl::wheelieScoring() {
    if (Wheelie > 1 && ready == 1) {
        if (eturengasoliylhaal == 0) alkukeulintavaihe = gearbox.currentGear == 1 ? 1 : 0;
        eturengasoliylhaal = 1;
        if (grounded) mytime += speed * 0.005f;
        if (Wheelie > 90)
            obj().rotate(engine::Vec3::up(), input.kallistusarvo * 1.4f);
        else if (Wheelie > 80)
            obj().rotate(engine::Vec3::up(), input.kallistusarvo * 0.8f);
        return;
    }
    if (eturengasoliylhaal == 1) {
        const float m = mytime;
        if (currentwheelie) currentwheelie->text = "";
        laskeekiekkaa = 0;
        const int top = static_cast<int>(bikeSetting.gears.size()) - 1;
        if (alkukeulintavaihe == 1 && gearbox.currentGear == top && gearbox.currentGear >= 3) {
            addCoins(500);
            if (auto* b = spawner(bikespawn)) {
                b->coins = 500;
                b->spawncoins();
            }
            coinCounter(true);
            coinSound();
            roundcoins += 500;
        }
        eturengasoliylhaal = 0;
        alkukeulintavaihe = 0;
        prefs().setFloat(keys::totalwheelie, prefs().getFloat(keys::totalwheelie) + m);
        if (m > myrecord) {
            myrecord = m;
            prefs().setFloat(keys::myrecord, m);
            if (auto* b = spawner(bikespawn)) b->spawnennatys();
        }
        const float level = 0.1f * static_cast<float>(mylevel);
        roundmytime += m;
        roundcoins += m + m * level;
        if (m > roundlongestmytime) roundlongestmytime = m;
        addCoins(roundEven(m * (1 + level)));
        experience(2 * m);
        if (m > 10) {
            coinCounter(true);
            coinSound();
        }
        const int praise = praiseLevel(m);
        if (praise >= 0)
            if (auto* b = spawner(bikespawn)) b->spawnaakehu(praise);
        if (ismultiplayer == 1 && m > huoneenkka) {
            huoneenkka = m;
            networkScore(roundEven(huoneenkka));
            chat("My wheelie record: " + engine::formatPattern(m, "#") + "m");
        }
        mytime = 0;
    }
    howmanytrick = 0;
    for (engine::GameObject* goal : scene().findAll("stuntmaali")) destroy(goal);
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
    if (howmanytrick <= 0) howmanytrick = 1;
    if (auto* rider = playerr ? playerr->getComponent<BikeAnimation>() : nullptr)
        rider->onkostuntti = numbersz;
}

void BikeControl::lopettitemput() {
    howmanytrick = 0;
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
    c.field("mytime2", &B::mytime2);
    c.field("eturengasoliylhaal", &B::eturengasoliylhaal);
    c.field("takaengasoliylhaal", &B::takaengasoliylhaal);
    c.field("alkukeulintavaihe", &B::alkukeulintavaihe);
    c.field("suttauslaskuri", &B::suttauslaskuri);
    c.field("suttauslaskuri2", &B::suttauslaskuri2);
    c.field("laskeekiekkaa", &B::laskeekiekkaa);
    c.field("howmanytrick", &B::howmanytrick);
    c.field("roundmytime", &B::roundmytime);
    c.field("roundmytime2", &B::roundmytime2);
    c.field("roundmytime3", &B::roundmytime3);
    c.field("roundlongestmytime", &B::roundlongestmytime);
    c.field("LeftFoot2", &B::LeftFoot2);
    c.field("LeftFoot3", &B::LeftFoot3);
    c.field("LeftFoot4", &B::LeftFoot4);
    c.field("RightFoot2", &B::RightFoot2);
    c.field("RightFoot3", &B::RightFoot3);
    c.field("RightFoot4", &B::RightFoot4);
    c.field("leftarm2", &B::leftarm2);
    c.method("createstuntnew", &B::createstuntnew);
    c.method("lopettitemput", &B::lopettitemput);
    c.method("lopetastuntit", &B::lopetastuntit);
    c.method("tailosuunyt", &B::tailosuunyt);
    c.method("palkitse", &B::palkitse);
    c.method("palkitse2", &B::palkitse2);
    c.method("taskicoineja", &B::taskicoineja);

    c.field("oliilmassa", [](B& b) -> int& { return b.flight.oliilmassa; });
    c.field("hypynalku", [](B& b) -> engine::Vec3& { return b.flight.hypynalku; });
    c.field("hypynloppu", [](B& b) -> engine::Vec3& { return b.flight.hypynloppu; });
    c.field("woblaa", [](B& b) -> int& { return b.flight.woblaa; });
    c.method("kaviilmas", &B::kaviilmas);
    c.method("woblaanyt", &B::woblaanyt);

    c.field("tormas", &B::tormas);
    c.field("hajoomislaskuri", &B::hajoomislaskuri);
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
