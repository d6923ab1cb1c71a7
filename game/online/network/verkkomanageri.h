#pragma once
// The network ride's manager, one per network track scene: marks the player's track loaded,
// spawns the player's moped through the service beside the spawn point (each player of the
// room at their own place in it), makes every other player's network objects here as the
// service reports them, hands their stream records to their views, and returns to the lobby
// when the connection ends. Started without a room (a network track from the garage, offline
// play) it first makes a room for the player alone.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace services {
struct NetObject;
}

namespace game {

class verkkomanageri : public engine::Component {
  public:
    int moponumero = 0;
    std::vector<engine::Ref<engine::GameObject>> respawns;
    std::string mymessage = "ee";
    // Set by the game menu's leave: the menu loads the lobby itself, after its wait.
    bool leaving = false;

    static verkkomanageri* instance();

    void setup() override;
    void start() override;
    void onDestroy() override;
    void laitaviesti();
    engine::Sequence teecoinei();
    // The scene's copy of a network object, or null.
    engine::GameObject* objectOf(uint32_t view) const;

  private:
    void begin();
    void spawn();
    void make(const services::NetObject& o);

    uint64_t listener_ = 0;
    bool begun_ = false;
    bool solo_ = false;
    std::map<uint32_t, engine::Ref<engine::GameObject>> objects_;
};

}  // namespace game
