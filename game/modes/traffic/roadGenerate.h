#pragma once
// The endless road: lays road tiles one at a time in front of the moped, each from a template
// chosen by the hill and curvature draws, and decorates it with side hills, an obstacle, a side
// prop and maybe one traffic car on one of its four lanes. Tiles remove themselves behind the
// moped (roadDestruction); cars drive themselves (vehicleScript).
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

class roadGenerate : public engine::Component {
  public:
    float newTileToPlayerDist = 0;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> lastTile;
    engine::Template roadPref_Straight;
    engine::Template roadPrefR_Light, roadPrefL_Light, roadPrefR_Easy, roadPrefL_Easy;
    engine::Template roadPrefR_Medium, roadPrefL_Medium, roadPrefR_Hard, roadPrefL_Hard;
    engine::Template roadPrefR_Extreme, roadPrefL_Extreme;
    engine::Template roadPref_Up, roadPref_Down;
    engine::Template roadPref_LeanR, roadPref_LeanL;
    std::vector<engine::Template> hillsCount, obstaclesCount, propsCount, trafficCount;
    int ready = 0;
    int roadHardess = 0;
    int hillsPercentage = 0;
    int traffic = 0;
    int spoilers = 0;
    int sideProps = 0;
    int maxRoadHeight = 0;
    bool hillBuilded = false;
    engine::Vec3 lastRoadTilePosition{0, -0.5f, 0};
    engine::Vec3 lastRoadTileEndRotation{};
    engine::Ref<engine::GameObject> lastRoadTileEnd;
    int dailyhaaste = 0;

    void start() override;
    void update() override;
    engine::Sequence findparts();

    // Lays one tile from the template (the lean override may swap it) with its traffic car;
    // false when there is no newest tile to lay after.
    bool makeRoadSegment(const engine::Template& tile);
    void makeSideHills();
    void makeSpoilers();
    void makeSideProps();

    // The curvature draw's template: 0 straight, then right and left of each grade; nullptr
    // from 11 on.
    const engine::Template* curveTemplate(int t) const;

  private:
    void layOneTile();
    void makeTrafficCar(engine::Vec3 start, engine::Vec3 startRotation);
    void placeHill(engine::GameObject& tile, std::string_view lane, float side);
};

}  // namespace game
