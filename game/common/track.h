#pragma once
// The track of a ride: the main ride scene holds none of its own and makes it from the map id.
namespace engine {
class GameObject;
class Scene;
struct Quat;
struct Vec3;
}  // namespace engine

namespace game {

// Creates the track "rata" + map (or "ratahd" + map when detailed) at the pose. A map without a
// track template rides the map-1 track, with a log line, rather than an empty world.
engine::GameObject* makeTrack(engine::Scene& scene, int mapId, bool detailed, engine::Vec3 position,
                              engine::Quat rotation);

}  // namespace game
