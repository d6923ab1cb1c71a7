#pragma once
// What a run of the game did, written as JSON at exit (`moped --report FILE`): the scene, the
// game time and frames, the player's moped (position, speed, distance ridden), the wallet and
// the record keys, the operations a missing object stopped, the scenes loaded in order and what
// the run saw of a network ride. docs/scripted-rides.md lists
// the fields. The report follows the moped every frame, so it is made before the run starts.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

class RideReport : public engine::EngineSystem {
  public:
    explicit RideReport(engine::Engine& engine);
    void endFrame(engine::Engine& e) override;
    void sceneLoaded(engine::Scene& s) override;

    double distance() const { return distance_; }
    std::string json(engine::Engine& e) const;
    bool write(engine::Engine& e, const std::filesystem::path& file, std::string& error) const;

  private:
    engine::Ref<engine::GameObject> moped_;
    engine::Vec3 last_;
    double distance_ = 0;
    std::vector<int> scenes_;  // build indexes, in the order they loaded
};

}  // namespace app
