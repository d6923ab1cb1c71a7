#pragma once
// The world's trigger volumes as the moped meets them: obstacles, cone areas, challenge starts
// and finishes, time-attack checkpoints and laps, coins, chests, nitro and hidden items. The
// modes' objects carry the names and tags of the table in BikeTriggers.cpp; a volume that
// matches several rows gets every one of them, in the table's order.
#include <vector>

#include "game/riding/BikeRecords.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BikeControl;

class BikeTriggers {
  public:
    int roundlisacoin = 0;  // extra coins picked up this ride (the crash summary shows them)
    // Cone areas of a checkpoint challenge entered since the last exit: one destroyed or
    // switched off with the moped inside sends no exit, so the bonus ends when none is left.
    std::vector<ObjRef> coneareas;

    // Every row that matches the touched object acts, in order; a row that fails gives up
    // alone. Nothing acts before the moped rides.
    void enter(BikeControl& b, engine::GameObject& other);
    void exit(BikeControl& b, engine::GameObject& other);
    // Frame step: ends the moped's `haastebonus` once every cone area entered is gone or off.
    void coneAreaCheck(BikeControl& b);
    // Cone areas (the challenge bonus with them).
    void coneEnter(BikeControl& b, engine::GameObject& area);
    void coneExit(BikeControl& b, engine::GameObject& area);
};

}  // namespace game
