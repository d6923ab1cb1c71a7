/*
 * Measures a traffic ride against a distance goal and a countdown. After start has set the goal
 * and findparts has found the moped, update adds up the path ridden frame by frame and calls
 * goalReached once the goal is passed. countBonuses leaves two flags behind that paivitaaika,
 * ticking once a second, reads to choose how much time to take off. ready gates update and
 * fixedUpdate but not the clock, which is why a won level needs its own flag to keep the clock
 * from crashing the moped.
 */
#include "game/modes/traffic/distanceCounter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/math/quat.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "game/common/labels.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

constexpr std::string_view kSpawnplacetraffic = "spawnplacetraffic";
constexpr std::string_view kLevelInfo = "Level_Info22";
constexpr std::string_view kNextchallenge = "nextchallenge";
constexpr std::string_view kLeveltext = "leveltext";
constexpr std::string_view kGoalwindow = "goalwindow";
constexpr std::string_view kChallenge = "challenge";
// This and kUnlocked are families of keys: levelKey appends the level, so level 4 keeps its stars
// under "challengeranking4".
constexpr std::string_view kRanking = "challengeranking";
constexpr std::string_view kUnlocked = "unlockedchallenge";

// The bonuses: a wheelie of any angle, a speed above this.
constexpr float kBonusSpeed = 120;
// The heading pull: above this speed, at most this far a physics step.
constexpr float kPullSpeed = 40;
constexpr float kPullDegrees = 0.5f;

std::string levelKey(std::string_view family, int level) {
    return std::string(family) + std::to_string(level);
}

// The base goal plus ten metres a level, kept within an int whatever the stored level holds.
int levelGoal(int base, int level) {
    // A base of 5000 at level 7 gives 5070. The sum is made in long long because an extreme stored
    // level would overflow an int before the clamp could act.
    const long long g = static_cast<long long>(base) + 10LL * level;
    return static_cast<int>(std::clamp<long long>(g, INT_MIN, INT_MAX));
}

// Takes null, so a failed find can be passed straight in and comes out as null.
BikeControl* bikeOf(engine::GameObject* moped) {
    return moped ? moped->getComponent<BikeControl>() : nullptr;
}

}  // namespace

void distanceCounter::start() {
    spawnplacetraffic = find(kSpawnplacetraffic);
    challengelevel = prefs().getInt(kChallenge);
    // Every level done ends the challenge scene's counting; the endless roads keep their clock
    // and records whatever level the challenge stands at.
    const bool endless = scene().buildIndex() != kChallengeScene;
    if (challengelevel < kLastLevel || endless) {
        // The first tick comes after 2 s, then one every second.
        invokeRepeating("paivitaaika", 2, 1);
    } else {
        if (auto o = find(kLevelInfo)) destroy(o.get());
        if (auto o = find(kNextchallenge)) destroy(o.get());
        // Leaving before the findparts message keeps ready at 0, so update and fixedUpdate do
        // nothing until the component is gone.
        destroy(this);
        return;
    }
    // goal comes in as the base and goes out as this level's distance, so this may run only once
    // per ride. The slider takes the same maximum and can then be fed plain metres.
    goal = levelGoal(goal, challengelevel);
    if (distanceslider) distanceslider->maxValue = static_cast<float>(goal);
    challengelevelis = prefs().getInt(kChallenge);
    // The stars stored for this level earlier; goalReached compares with them so that a weaker run
    // does not lower them.
    myranking = prefs().getInt(levelKey(kRanking, challengelevelis));
    obj().sendMessage(messages::findparts);
}

engine::Sequence distanceCounter::findparts() {
    co_await engine::waitSeconds(1);
    rider = find(names::mopo);
    // Set before ready, so the first update measures from the moped and not from the origin.
    previousPosition = engine::need(rider.get(), "no moped to count").position();
    ready = 1;
}

// Runs once per counting frame, so both bonuses are frame counts: two seconds of wheelie at 60
// frames a second add 120. A moped without BikeControl earns neither and hides both displays.
void distanceCounter::countBonuses(engine::GameObject& moped) {
    BikeControl* bike = bikeOf(&moped);
    const bool wheelie = bike && bike->Wheelie > 0;
    if (wheelie) wheeliebonus += 1;
    wheelieison = wheelie ? 1 : 0;
    if (bonusparent) bonusparent->setActive(wheelie);
    const bool fast = bike && bike->speed > kBonusSpeed;
    if (fast) speedbonus += 1;
    speedison = fast ? 1 : 0;
    if (bonusparent2) bonusparent2->setActive(fast);
}

void distanceCounter::update() {
    if (ready != 1) return;
    if (!rider) {
        // The moped was replaced (a restart at the crash point): count on from the new one,
        // without the jump to it.
        rider = find(names::mopo);
        if (rider) previousPosition = rider->position();
        return;
    }
    countBonuses(*rider);
    // Set before this frame's metres are added, so the slider shows the total of the frame before.
    if (distanceslider) distanceslider->setValueWithoutNotify(static_cast<float>(passedDistance));
    const engine::Vec3 at = rider->position();
    // Adds the length of the path itself, so weaving and riding back count as well.
    cumulatedDistance += engine::distance(at, previousPosition);
    previousPosition = at;
    // The fraction is kept in cumulatedDistance and only cut off here; adding whole metres per
    // frame would lose nearly everything. With a goal of 5000, 5000.9 m is still 5000 and the
    // level ends at 5001.
    passedDistance = static_cast<int>(cumulatedDistance);
    if (passedDistance > goal) goalReached();
}

void distanceCounter::fixedUpdate() {
    if (ready != 1 || !rider || !spawnplacetraffic) return;
    BikeControl* bike = bikeOf(rider.get());
    // A speed of exactly 40 is not pulled yet. Above it a moped 10 degrees off is brought round in
    // 20 steps, if nothing else turns it.
    if (!bike || bike->speed <= kPullSpeed) return;
    // The whole orientation turns, through the transform (the body keeps its velocity), as the
    // roll hold turns it back.
    rider->setRotation(
        engine::rotateTowards(rider->rotation(), spawnplacetraffic->rotation(), kPullDegrees));
}

void distanceCounter::paivitaaika() {
    // A plain second costs 1, one bonus makes it 0.5 and both together 0.3. A timer of 60 thus
    // lasts 60 ticks, 120 or about 200.
    float step = -1;
    if (speedison == 1) step = wheelieison == 1 ? -0.3f : -0.5f;
    else if (wheelieison == 1) step = -0.5f;
    timer += step;
    if (timer > -1 && aikateksti) aikateksti->text = engine::formatPattern(timer, "#");
    // A won level keeps its moped standing under the goal window: the clock runs on but no
    // longer crashes it.
    if (timer < 1 && loppu == 0 && !won_) {
        // Stays set, so later ticks do not crash the moped again, even if lisaatimee lifts the
        // timer in between.
        loppu = 1;
        engine::guard(this, "paivitaaika", [&] {
            engine::need(bikeOf(find(names::mopo).get()), "no moped to crash").kaatuunyttimer();
        });
    }
}

void distanceCounter::goalReached() {
    // Stops update from counting and from calling this again in the next frame.
    ready = 0;
    won_ = true;
    const int L = challengelevelis;
    engine::log("distanceCounter: level ", L, " covered at ", passedDistance, " m with ", timer,
                " s left");
    const std::string ranking = levelKey(kRanking, L);
    // The limits are exclusive: 10.5 s left earns three stars, exactly 10 earns two and exactly 5
    // earns one. The stars lit show this run, while the stored number keeps the better result: a
    // run worth two leaves a stored 3 alone.
    if (timer > 10) {
        prefs().setInt(ranking, 3);
        startSequence(muutatahti1());
        startSequence(muutatahti2());
        startSequence(muutatahti3());
    } else if (timer > 5) {
        if (myranking != 3) prefs().setInt(ranking, 2);
        startSequence(muutatahti1());
        startSequence(muutatahti2());
    } else {
        if (myranking < 2) prefs().setInt(ranking, 1);
        startSequence(muutatahti1());
    }
    // Levels are stored from 0 but shown from 1: finishing L = 0 writes "unlockedchallenge1" and
    // announces "Level 1 Completed".
    prefs().setInt(levelKey(kUnlocked, L + 1), 1);
    engine::guard(this, "goal", [&] {
        setLabel(engine::need(find(kLeveltext).get(), "no leveltext"),
                 "Traffic challenge\nLevel " + std::to_string(L + 1) + " Completed\nSpeed Bonus: " +
                     engine::formatFloat(speedbonus) +
                     "\nWheelie Bonus: " + engine::formatFloat(wheeliebonus));
    });
    engine::guard(this, "goal", [&] {
        engine::need(find(kGoalwindow).get(), "no goalwindow").setLocalPosition({0, 0, 0});
    });
    engine::guard(this, "goal", [&] {
        BikeControl& bike = engine::need(bikeOf(rider.get()), "no moped to stop");
        bike.ready = 0;
        bike.stoppaa();
    });
    // At L = 99 this stores 100, which equals kLastLevel, the value at which start removes the
    // counter in the challenge scene.
    prefs().setInt(kChallenge, L + 1);
}

// The name is held as a view across the wait, so it must outlive the sequence; the callers pass
// string literals.
engine::Sequence distanceCounter::lightStar(float after, std::string_view star) {
    co_await engine::waitSeconds(after);
    engine::GameObject& o = engine::need(find(star).get(), "no star");
    engine::need(o.getComponent<engine::Image>(), "the star has no picture").sprite = tahti;
    if (auto s = find(names::sound1))
        if (auto* player = s->getComponent<sound1>()) player->soitastomb();
}

// goalReached starts these together, and the different waits light the stars 0.3 s apart.
engine::Sequence distanceCounter::muutatahti1() { return lightStar(1.0f, "star0"); }
engine::Sequence distanceCounter::muutatahti2() { return lightStar(1.3f, "star1"); }
engine::Sequence distanceCounter::muutatahti3() { return lightStar(1.6f, "star2"); }

REGISTER_COMPONENT(distanceCounter) {
    using D = distanceCounter;
    REGISTER_FIELD(spawnplacetraffic);
    REGISTER_FIELD(challengelevel);
    REGISTER_FIELD(bonusparent);
    REGISTER_FIELD(bonusparent2);
    REGISTER_FIELD(wheelieison);
    REGISTER_FIELD(speedison);
    REGISTER_FIELD(tahti);
    REGISTER_FIELD(speedbonus);
    REGISTER_FIELD(wheeliebonus);
    REGISTER_FIELD(rider);
    REGISTER_FIELD(passedDistance);
    REGISTER_FIELD(myranking);
    REGISTER_FIELD(previousPosition);
    REGISTER_FIELD(cumulatedDistance);
    REGISTER_FIELD(challengelevelis);
    REGISTER_FIELD(ready);
    REGISTER_FIELD(record);
    REGISTER_FIELD(notraffic);
    REGISTER_FIELD(timer);
    REGISTER_FIELD(aikateksti);
    REGISTER_FIELD(loppu);
    REGISTER_FIELD(goal);
    REGISTER_FIELD(distanceslider);
    c.method("findparts", &D::findparts);
    c.method("muutatahti1", &D::muutatahti1);
    c.method("muutatahti2", &D::muutatahti2);
    c.method("muutatahti3", &D::muutatahti3);
    // start schedules the clock by this name, so the two must stay the same.
    c.method("paivitaaika", &D::paivitaaika);
    c.method("lisaatimee", &D::lisaatimee);
    c.method("tarkastaenkka", &D::tarkastaenkka);
    c.method("laskepisteet", &D::laskepisteet);
    c.method("laskepisteet2", &D::laskepisteet2);
}

}  // namespace game
