#pragma once
// Switches the light-shaft effect of the scene's camera off when the scene starts: no
// graphics level shows it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class RenderFeature;
}  // namespace engine

namespace game {

class ultrataipois : public engine::Component {
  public:
    engine::Ref<engine::RenderFeature> feature;

    void start() override;
    // The camera renderer's effects; empty, with a warning, when they cannot be read.
    static std::vector<engine::RenderFeature*> FindAllFeatures(const engine::Camera* camera);
};

}  // namespace game
