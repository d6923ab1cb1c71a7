#pragma once
// What the network ride's components share: the rooms service, the property names, the objects
// a network view stands for while the scene makes them, and whether this game drives an object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace services {
class Rooms;
}

namespace game::netride {

inline constexpr std::string_view kReady = "IsPlayerReady";
inline constexpr std::string_view kLoaded = "PlayerLoadedLevel";
inline constexpr std::string_view kLives = "PlayerLives";
inline constexpr std::string_view kPlayerTag = "player";
inline constexpr std::string_view kPlayerListTag = "playerlist";
inline constexpr std::string_view kLobbyScene = "lobby";
inline constexpr std::string_view kChatScripts = "chatScripts";

services::Rooms& rooms(const engine::Component& c);

// The network object an instantiation stands for: set by the manager around the instantiate
// call, so the view and the moped's set-up see their owner before anything else runs.
struct Spawning {
    uint32_t view = 0;
    int owner = 0;
    bool mine = true;
};
class SpawnScope {
  public:
    explicit SpawnScope(Spawning s);
    ~SpawnScope();
};
const Spawning* spawning();

// Whether this game drives the object (the moped's root): its network view's ownership, the
// object being made when it has no view yet; true outside network objects.
bool ownedLocally(const engine::GameObject& root);

// What this run of the game saw of network rides, for its report: the chat lines received and
// the other players' mopeds with their last pose.
struct RemoteSeen {
    std::string nickname;
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};  // x, y, z, w
    int updates = 0;
};
void chatHeard(const std::string& line);
const std::vector<std::string>& chatLinesHeard();
void remoteSeen(const std::string& nickname, const float position[3], const float rotation[4]);
const std::vector<RemoteSeen>& remoteMopedsSeen();

// Leaving a network ride or the lobby for another scene: the player's network objects go, then
// the room and the connection, so the others stop listing the player; the manager takes the
// disconnect as meant and loads no lobby.
void leave(engine::Engine& e);

// Whether a scene of this build index keeps the network components.
bool keepsNetworkViews(int buildIndex);

}  // namespace game::netride
