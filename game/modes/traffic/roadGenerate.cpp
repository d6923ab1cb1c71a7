/*
 * Builds the road ahead of the moped one tile at a time. findparts lays the first tile and finds
 * the moped, after which update compares the newest tile's distance with a limit and calls
 * layOneTile. That draws a hill or a curve, and makeRoadSegment joins it to the end marker of the
 * previous tile, moving the shared end position, end rotation and lastTile forward; everything
 * placed afterwards reads these. Traffic cars can come with any tile, roadside pieces only with
 * tiles from the curve table.
 */
#include "game/modes/traffic/roadGenerate.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/modes/traffic/road_names.h"
#include "game/modes/traffic/vehicleScript.h"

namespace game {

namespace {

// The newest tile nearer than this to the moped asks for one more.
constexpr float kLayWithin = 580;

// range leaves out its upper end, so the size itself is never drawn. The list must not be empty;
// the callers check that first.
const engine::Template& pick(engine::Random& r, const std::vector<engine::Template>& list) {
    return list[static_cast<size_t>(r.range(0, static_cast<int>(list.size())))];
}

engine::GameObject& lane(engine::GameObject& tile, std::string_view name) {
    return engine::need(tile.findChild(name), "road tile without its lane waypoint");
}

// Where each traffic car goes: the lane it follows, whether it faces back down the road, its
// offset from the tile's start (after the +2 along x) and the bookkeeping lane numbers.
struct CarPlacement {
    // mylane is 1 on the R lanes and 0 on the L lanes; mylane2 numbers L1, L2, R1 and R2 from 1 to
    // 4.
    std::string_view lane;
    bool turned;
    float dx, dz;
    int mylane, mylane2;
};
// With the +2 added, kRight2 lands 7 across from the tile's start, kRight1 3, kLeft2 -1 and kLeft1
// -5. The two daily rows also shift the car 10 along the road, forward on the right and back on
// the left.
constexpr CarPlacement kDailyRight{road::laneR1, false, -1, 10, 1, 3};
constexpr CarPlacement kDailyLeft{road::laneL1, true, -6, -10, 0, 1};
constexpr CarPlacement kRight2{road::laneR2, false, 5, 0, 1, 4};
constexpr CarPlacement kRight1{road::laneR1, false, 1, 0, 1, 3};
constexpr CarPlacement kLeft2{road::laneL2, true, -3, 0, 0, 2};
constexpr CarPlacement kLeft1{road::laneL1, true, -7, 0, 0, 1};

}  // namespace

void roadGenerate::start() {
    obj().sendMessage(messages::findparts);
}

engine::Sequence roadGenerate::findparts() {
    co_await engine::waitSeconds(3);
    engine::GameObject* first = instantiate(roadPref_Straight, lastRoadTilePosition,
                                            engine::Quat::euler(lastRoadTileEndRotation));
    // The newest tile is looked up by name, with the clone's name as second choice; the end marker
    // below is read from the instantiated tile itself.
    lastTile = find(road::firstTile);
    if (!lastTile) lastTile = find(road::firstTileClone);
    player = find(names::mopo);
    // Keeps the curve draw in bounds: in layOneTile the lower limit then reaches at most 9 and the
    // upper at most 20.
    roadHardess = std::clamp(roadHardess, 0, 100);
    lastRoadTilePosition =
        engine::need(first->findChild(road::endCoords), "road tile without its end marker")
            .position();
    // The end rotation stays as it was: the second tile is laid unrotated as well.
    ready = 1;
}

void roadGenerate::update() {
    if (ready != 1) return;
    // A respawn replaces the moped: the road goes on with the new one once it is there (the
    // tiles look it up again the same way).
    if (!player) player = find(names::mopo);
    if (!player) return;
    if (lastTile) newTileToPlayerDist = engine::distance(lastTile->position(), player->position());
    // At most one tile is laid per frame, so the road grows over successive frames until its
    // newest tile is 580 or more away.
    if (newTileToPlayerDist < kLayWithin) layOneTile();
    hillBuilded = false;
}

void roadGenerate::layOneTile() {
    engine::Random& r = random();
    const int h = hillsPercentage / 10;
    const int a = r.range(0, h);
    const int b = r.range(0, 10 - h);
    // A hillsPercentage of 40 gives h = 4: a is 0 to 3 and b is 0 to 5. a is the larger in 6 of
    // the 24 pairs, so a quarter of the draws make a hill, not 40%.
    if (a > b) {
        hillBuilded = true;
        const int c = r.range(0, 2);
        const float y = lastRoadTilePosition.y;
        // Below -maxRoadHeight the road must climb and above maxRoadHeight it must drop; in
        // between c decides evenly. This holds the road near the band around height 0.
        const bool up = y < static_cast<float>(-maxRoadHeight) ||
                        (y <= static_cast<float>(maxRoadHeight) && c == 1);
        makeRoadSegment(up ? roadPref_Up : roadPref_Down);
        return;
    }
    // The window slides toward sharper curves as roadHardess rises. At 30 it draws 0 to 5, at 55 0
    // to 10 and at 100 9 to 19, where only 9 and 10 name a tile.
    const int lo = std::clamp((roadHardess - 55) / 5, 0, 50);
    const int hi = roadHardess / 5;
    const engine::Template* t = curveTemplate(r.range(lo, hi));
    // A draw past the table lays nothing; update draws again next frame while the road is still
    // too short.
    if (!t) return;
    // The three calls below dereference lastTile, which a successful segment guarantees.
    if (!makeRoadSegment(*t)) return;
    makeSideHills();
    makeSpoilers();
    makeSideProps();
}

// The index rises with the sharpness of the curve, right before left at each grade. Reordering the
// table would change what roadHardess produces.
const engine::Template* roadGenerate::curveTemplate(int t) const {
    const engine::Template* table[] = {
        &roadPref_Straight, &roadPrefR_Light,  &roadPrefL_Light,  &roadPrefR_Easy,
        &roadPrefL_Easy,    &roadPrefR_Medium, &roadPrefL_Medium, &roadPrefR_Hard,
        &roadPrefL_Hard,    &roadPrefR_Extreme, &roadPrefL_Extreme};
    return t >= 0 && t < 11 ? table[t] : nullptr;
}

bool roadGenerate::makeRoadSegment(const engine::Template& drawn) {
    // The newest tile went (the moped rode more than 300 back from it): the road ends here.
    if (!lastTile) return false;
    const engine::Template* tmpl = &drawn;
    // Read back to a thousandth of a degree: a road rolled by exactly 355 reads 354.99997.
    const float roll = std::round(lastTile->root()->eulerAngles().z * 1000.0f) / 1000.0f;
    // Overrides whatever was drawn, hills included, when the road has rolled more than 5 degrees:
    // a roll of 8 takes the right lean tile and 350 the left one. Exactly 5, 180 and 355 keep the
    // drawn tile.
    if (roll > 5 && roll < 180)
        tmpl = &roadPref_LeanR;
    else if (roll < 355 && roll > 180)
        tmpl = &roadPref_LeanL;

    // Copied because both members are overwritten with the new tile's end below, while the car
    // still needs the place where the tile began.
    const engine::Vec3 s = lastRoadTilePosition;
    const engine::Vec3 startRotation = lastRoadTileEndRotation;
    engine::GameObject* tile = instantiate(*tmpl, s, engine::Quat::euler(startRotation));
    engine::GameObject& end =
        engine::need(tile->findChild(road::endCoords), "road tile without its end marker");
    lastRoadTileEnd = &end;
    // The next tile starts exactly where this one's end marker stands, with the marker's rotation.
    lastRoadTilePosition = end.position();
    lastRoadTileEndRotation = end.eulerAngles();
    lastTile = tile;

    const int n = random().range(1, 101);
    // n runs from 1 to 100, so traffic is a percentage: 30 gives a car on 30 of 100 tiles, 0 on
    // none.
    if (trafficCount.empty() || n > traffic) return true;
    makeTrafficCar(s, startRotation);
    return true;
}

// The car appears 2 above the tile's start. By now lastRoadTileEndRotation belongs to the new
// tile, so the car faces along that tile's end, while its lane offset follows the start.
void roadGenerate::makeTrafficCar(engine::Vec3 s, engine::Vec3 startRotation) {
    engine::Random& r = random();
    const int m = r.range(0, 2);
    const engine::Template& tmpl = pick(r, trafficCount);
    engine::GameObject* car = instantiate(tmpl, {s.x, s.y + 2, s.z},
                                          engine::Quat::euler(lastRoadTileEndRotation));
    const CarPlacement* p;
    // Daily rides use one fixed placement per side; other rides draw a second time between the two
    // lanes of the side.
    if (dailyhaaste == 1)
        p = m == 0 ? &kDailyRight : &kDailyLeft;
    else if (m == 0)
        p = r.range(0, 2) == 1 ? &kRight2 : &kRight1;
    else
        p = r.range(0, 2) == 1 ? &kLeft2 : &kLeft1;
    // Half a turn about the vertical sends the car back down the road and keeps its pitch and
    // roll.
    if (p->turned) {
        const engine::Vec3 e = car->eulerAngles();
        car->setEulerAngles({e.x, e.y + 180, e.z});
    }
    // The offsets are laid out across the tile's start, so that on a road that has turned the
    // car still lands on its lane instead of beside the road (on a road running along z this
    // is the same as offsetting along the world axes).
    const engine::Quat heading = engine::Quat::euler(0, startRotation.y, 0);
    car->setPosition(car->position() + heading * engine::Vec3{2 + p->dx, 0, p->dz});
    vehicleScript& v = engine::need(car->getComponent<vehicleScript>(),
                                    "traffic car template without its vehicleScript");
    v.nameWP_GO = std::string(p->lane);
    v.mylane = p->mylane;
    v.mylane2 = p->mylane2;
}

void roadGenerate::placeHill(engine::GameObject& tile, std::string_view laneName, float side) {
    engine::Random& r = random();
    const engine::Template& tmpl = pick(r, hillsCount);
    engine::GameObject* hill = instantiate(tmpl, lane(tile, laneName).position(),
                                           engine::Quat::euler(lastRoadTileEndRotation));
    // Being a child of the tile, the hill goes when the tile is destroyed.
    hill->setParent(&tile, true);
    // side is 1 for the right and -1 for the left, and the shift is 40 to 79. It comes before the
    // random turn, which then only spins the hill where it stands.
    hill->translate(engine::Vec3::right() * (side * static_cast<float>(r.range(40, 80))));
    hill->rotate(engine::Vec3::up(), static_cast<float>(r.range(0, 360)));
    const engine::Vec3 k = hill->localScale();
    // Each axis gets its own factor on top of the template's scale: a side of 2 ends between 1.4
    // and 2.4.
    const float sx = r.range(0.7f, 1.2f);
    const float sy = r.range(0.7f, 1.2f);
    const float sz = r.range(0.7f, 1.2f);
    hill->setLocalScale({k.x * sx, k.y * sy, k.z * sz});
}

void roadGenerate::makeSideHills() {
    if (hillsCount.empty()) return;
    engine::GameObject& tile = *lastTile;
    placeHill(tile, road::laneR1, 1);
    // The right side always gets a hill; the left gets one on draws 0 to 5 of 0 to 9, so six times
    // in ten.
    if (random().range(0, 10) <= 5) placeHill(tile, road::laneL1, -1);
}

void roadGenerate::makeSpoilers() {
    if (obstaclesCount.empty()) return;
    engine::Random& r = random();
    // A percentage like traffic: 15 lets 15 of 100 tiles through, 0 none.
    if (r.range(1, 101) > spoilers) return;
    engine::GameObject& tile = *lastTile;
    const std::string_view laneName = r.range(0, 2) == 0 ? road::laneL1 : road::laneR1;
    const int k = r.range(-3, 7);
    const engine::Vec3 at = lane(tile, laneName).position();
    const engine::Template& tmpl = pick(r, obstaclesCount);
    engine::GameObject* o = instantiate(tmpl, {at.x + static_cast<float>(k), at.y, at.z},
                                        engine::Quat::euler(lastRoadTileEndRotation));
    o->setParent(&tile, true);
    o->translate(engine::Vec3::up() * 2.0f);
}

void roadGenerate::makeSideProps() {
    if (propsCount.empty()) return;
    engine::Random& r = random();
    if (r.range(1, 101) > sideProps) return;
    engine::GameObject& tile = *lastTile;
    const engine::Template& tmpl = pick(r, propsCount);
    engine::GameObject* o = instantiate(tmpl, lane(tile, road::laneR1).position(),
                                        engine::Quat::euler(lastRoadTileEndRotation));
    o->setParent(&tile, true);
    // Props stand 10 to the right of the right inner lane, closer in than the hills.
    o->translate(engine::Vec3::right() * 10.0f);
}

REGISTER_COMPONENT(roadGenerate) {
    using R = roadGenerate;
    REGISTER_FIELD(newTileToPlayerDist);
    REGISTER_FIELD(player);
    REGISTER_FIELD(lastTile);
    REGISTER_FIELD(roadPref_Straight);
    REGISTER_FIELD(roadPrefR_Light);
    REGISTER_FIELD(roadPrefL_Light);
    REGISTER_FIELD(roadPrefR_Easy);
    REGISTER_FIELD(roadPrefL_Easy);
    REGISTER_FIELD(roadPrefR_Medium);
    REGISTER_FIELD(roadPrefL_Medium);
    REGISTER_FIELD(roadPrefR_Hard);
    REGISTER_FIELD(roadPrefL_Hard);
    REGISTER_FIELD(roadPrefR_Extreme);
    REGISTER_FIELD(roadPrefL_Extreme);
    REGISTER_FIELD(roadPref_Up);
    REGISTER_FIELD(roadPref_Down);
    REGISTER_FIELD(roadPref_LeanR);
    REGISTER_FIELD(roadPref_LeanL);
    REGISTER_FIELD(hillsCount);
    REGISTER_FIELD(obstaclesCount);
    REGISTER_FIELD(propsCount);
    REGISTER_FIELD(trafficCount);
    REGISTER_FIELD(ready);
    REGISTER_FIELD(roadHardess);
    REGISTER_FIELD(hillsPercentage);
    REGISTER_FIELD(traffic);
    REGISTER_FIELD(spoilers);
    REGISTER_FIELD(sideProps);
    REGISTER_FIELD(maxRoadHeight);
    REGISTER_FIELD(hillBuilded);
    REGISTER_FIELD(lastRoadTilePosition);
    REGISTER_FIELD(lastRoadTileEndRotation);
    REGISTER_FIELD(lastRoadTileEnd);
    REGISTER_FIELD(dailyhaaste);
    // start reaches findparts through a message, so the method has to stay registered under the
    // name in messages::findparts.
    c.method("findparts", &R::findparts);
}

}  // namespace game
