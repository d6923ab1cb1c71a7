/*
 * Measures the moped's wheelies, stoppies, burnouts and steered spins a step at a time and turns
 * them into coins, experience, records and popups. Each scoring method adds to a running length or
 * sum while its condition holds, and a flag or counter remembers that state so that the step where
 * it ends pays once and clears it. The steering sum is shared: spins fill it, and the end of a
 * wheelie, stoppie or burnout empties it. The popups and the plate sound are optional, so a
 * missing spawner or player never holds back the coins.
 */
#include "game/riding/BikeStunts.h"

#include <iterator>

#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/ride_keys.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeControl.h"
#include "game/riding/ride_objects.h"

namespace game {

namespace {

using ride::player;
using ride::roundEven;
using ride::spawner;

// The praise level of a wheelie of length m; below 0 means no praise.
int praiseLevel(float m) {
    // Tested from the longest down, so the first match is the highest level: 600 gives 2. The
    // limits are strict, so exactly 100 still gives -1.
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
    // Each call closes 30% of the remaining gap, so about a third of it (0.7 cubed) is left after
    // three calls and the limb slows as it nears the target.
    l->setPosition(l->position() + (t->position() - l->position()) * 0.3f);
    l->setRotation(engine::slerp(l->rotation(), t->rotation(), 0.3f));
}

// The limbs each trick pose moves and the pose targets they ease toward, by pose 1 to 4.
struct LimbTarget {
    ObjRef BikeControl::*limb;
    ObjRef BikeControl::*target;
};
// Pose 1 moves a single limb; its empty second entry holds a null limb pointer, which trickPose
// tests before it dereferences.
constexpr LimbTarget kTrickPoses[4][2] = {
    {{&BikeControl::leftarm, &BikeControl::leftarm2}, {}},
    {{&BikeControl::RightFoot, &BikeControl::RightFoot2},
     {&BikeControl::LeftFoot, &BikeControl::LeftFoot2}},
    {{&BikeControl::RightFoot, &BikeControl::RightFoot3},
     {&BikeControl::LeftFoot, &BikeControl::LeftFoot3}},
    {{&BikeControl::RightFoot, &BikeControl::RightFoot4},
     {&BikeControl::LeftFoot, &BikeControl::LeftFoot4}},
};

}  // namespace

void BikeStunts::startBurnout(BikeControl& b) {
    b.suttaa = 1;
}

void BikeStunts::stopBurnout(BikeControl& b) {
    b.suttaa = 0;
}

void BikeStunts::trickPose(BikeControl& b) {
    // Poses count from 1 and the table from 0, so 0 or a number past the table must stop here.
    if (b.randomstunt < 1 || b.randomstunt > static_cast<int>(std::size(kTrickPoses))) return;
    for (const LimbTarget& t : kTrickPoses[b.randomstunt - 1])
        if (t.limb) ease(b.*t.limb, b.*t.target);
}

void BikeStunts::spinScoring(BikeControl& b) {
    // The pivot and circle rewards: 500 coins with the popup that names the trick.
    auto spinReward = [this, &b](void (bikespawn::*popup)()) {
        // Emptied before paying, so the next reward needs a full sum again.
        laskeekiekkaa = 0;
        b.addCoins(500);
        if (auto* spawn = spawner(b.bikespawn)) (spawn->*popup)();
        b.coinCounter(true);
        b.coinSound();
        b.roundcoins += 500;
    };
    if (b.Endo > 5 && b.speed > 5) {
        // The sum is signed: steering back the other way undoes it, and only a sustained turn to
        // one side passes the limit.
        laskeekiekkaa += b.balance.steer;
        if (laskeekiekkaa < -120 || laskeekiekkaa > 120)
            spinReward(&bikespawn::spawnstuntcoinscircle3);
        // Slow and high on the front wheel the moped pivots round it.
        if (b.Endo > 40 && b.speed < 60) {
            // The steering counts twice here: at a steady steer of 1 the reward comes on the 61st
            // step instead of the 121st.
            laskeekiekkaa += b.balance.steer;
            b.obj().rotate(engine::Vec3::up(), b.balance.steer * 2.5f);
        }
    }
    if (b.Wheelie > 10) {
        laskeekiekkaa += b.balance.steer;
        if (laskeekiekkaa < -200 || laskeekiekkaa > 200)
            spinReward(&bikespawn::spawnstuntcoinscircle);
    }
}

void BikeStunts::burnoutEnd(BikeControl& b) {
    if (b.suttaa == 1 && b.input.accelFwd < 0.1f) {
        b.drive.easeBurnoutSlip();
        suttauslopetuslaskuri += 1;
    } else {
        // Only consecutive closed-throttle steps count; a single step at 0.1 or more starts the
        // count over.
        suttauslopetuslaskuri = 0;
    }
    if (suttauslopetuslaskuri <= 20) return;
    // A burnout on the spot (the first distance never grew) ends the same way but pays
    // nothing; left running, `suttaa` would hold the grip and gears of a burnout for good.
    const bool paid = suttauslaskuri > 0;
    // Copied because the distance is cleared below, before the totals are paid. A d of 100 gives
    // 290 coins.
    const float d = suttauslaskuri2;
    const int amount = roundEven(d * 2.9f);
    if (paid)
        if (auto* s = spawner(b.bikespawn)) {
            s->coins = static_cast<float>(amount);
            s->spawncoinssuttauss();
        }
    suttauslopetuslaskuri = 0;
    b.drive.endBurnoutSlip();
    b.suttaa = 0;
    if (b.gearbox.automaatti == 0) b.tarkastanopeus2();
    laskeekiekkaa = 0;
    suttauslaskuri = 0;
    suttauslaskuri2 = 0;
    if (!paid) return;
    roundmytime3 += d;
    b.roundcoins += d * 0.5f;
    b.addCoins(amount);
    b.coinCounter(true);
    b.coinSound();
}

void BikeStunts::burnoutDistance(BikeControl& b) {
    if (b.suttaa == 1 && b.grounded && b.speed > 1) suttauslaskuri += b.speed * 0.005f;
}

void BikeStunts::burnoutWheelDistance(BikeControl& b) {
    if (b.suttaa == 1) suttauslaskuri2 += b.speed * 0.0036f;
}

void BikeStunts::stoppieScoring(BikeControl& b) {
    if (b.Endo > 1) {
        // The flag rises even in the air, but only grounded steps add length.
        takaengasoliylhaal = 1;
        if (b.grounded) mytime2 += b.speed * 0.005f;
        return;
    }
    if (takaengasoliylhaal != 1) return;
    const float s = mytime2;
    laskeekiekkaa = 0;
    takaengasoliylhaal = 0;
    // The added 1 keeps a stoppie without tricks paid: 10 m gives 149 coins at a count of 0 and
    // 447 at 2.
    const int amount = roundEven(s * 14.9f * static_cast<float>(howmanytrick + 1));
    b.addCoins(amount);
    b.experience(5 * s);
    if (auto* spawn = spawner(b.bikespawn)) {
        spawn->coins = static_cast<float>(amount);
        spawn->spawncoins();
    }
    b.coinCounter(true);
    b.roundcoins += s * 14.9f;
    roundmytime2 += s;
    if (s > b.myrecord2) {
        b.myrecord2 = s;
        b.prefs().setFloat(keys::myrecord2, s);
        if (auto* spawn = spawner(b.bikespawn)) spawn->spawnennatys();
    }
    b.coinSound();
    mytime2 = 0;
}

void BikeStunts::plateScrape(BikeControl& b) {
    if (b.Wheelie > 89)
        if (auto* s = player(b.sound1)) s->soitalicence();
}

void BikeStunts::wheelieScoring(BikeControl& b) {
    // When `ready` drops during a wheelie, control falls through to the settlement below, which
    // pays what mytime still holds; forfeitWheelie leaves 0 there.
    if (b.Wheelie > 1 && b.ready == 1) {
        // Must run before the flag is set on the next line, since the flag still being 0 marks the
        // wheelie's first step.
        if (eturengasoliylhaal == 0) alkukeulintavaihe = b.gearbox.currentGear == 1 ? 1 : 0;
        eturengasoliylhaal = 1;
        if (b.grounded) mytime += b.speed * 0.005f;
        if (b.Wheelie > 90)
            b.obj().rotate(engine::Vec3::up(), b.input.kallistusarvo * 1.4f);
        else if (b.Wheelie > 80)
            b.obj().rotate(engine::Vec3::up(), b.input.kallistusarvo * 0.8f);
        return;
    }
    if (eturengasoliylhaal == 1) {
        const float m = mytime;
        if (b.currentwheelie) b.currentwheelie->text = "";
        laskeekiekkaa = 0;
        const int top = static_cast<int>(b.bikeSetting.gears.size()) - 1;
        // Pays for a wheelie begun in gear 1 and brought down in the last gear. With six entries
        // that is gear 5; a gearbox whose last gear is below 3 never earns it.
        if (alkukeulintavaihe == 1 && b.gearbox.currentGear == top && b.gearbox.currentGear >= 3) {
            b.addCoins(500);
            if (auto* spawn = spawner(b.bikespawn)) {
                spawn->coins = 500;
                spawn->spawncoins();
            }
            b.coinCounter(true);
            b.coinSound();
            b.roundcoins += 500;
        }
        eturengasoliylhaal = 0;
        alkukeulintavaihe = 0;
        b.prefs().setFloat(keys::totalwheelie, b.prefs().getFloat(keys::totalwheelie) + m);
        if (m > b.myrecord) {
            b.myrecord = m;
            b.prefs().setFloat(keys::myrecord, m);
            if (auto* spawn = spawner(b.bikespawn)) spawn->spawnennatys();
        }
        // Each player level adds a tenth: at level 5 a 100 m wheelie pays 150 coins.
        const float level = 0.1f * static_cast<float>(b.mylevel);
        roundmytime += m;
        b.roundcoins += m + m * level;
        if (m > roundlongestmytime) roundlongestmytime = m;
        b.addCoins(roundEven(m * (1 + level)));
        b.experience(2 * m);
        // Shorter wheelies are paid too, but without the counter and sound.
        if (m > 10) {
            b.coinCounter(true);
            b.coinSound();
        }
        const int praise = praiseLevel(m);
        if (praise >= 0)
            if (auto* spawn = spawner(b.bikespawn)) spawn->spawnaakehu(praise);
        if (b.ismultiplayer == 1 && m > b.huoneenkka) {
            // Raised before it is sent, so only a longer wheelie is announced next.
            b.huoneenkka = m;
            b.networkScore(roundEven(b.huoneenkka));
            b.chat("My wheelie record: " + engine::formatPattern(m, "#") + "m");
        }
        mytime = 0;
    }
    // Reached on every call without a wheelie under way, not only at the landing, so the trick
    // count and the "stuntmaali" objects last only while one continues.
    howmanytrick = 0;
    for (engine::GameObject* goal : b.scene().findAll("stuntmaali")) b.destroy(goal);
}

}  // namespace game
