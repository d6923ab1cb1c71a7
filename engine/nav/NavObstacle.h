#pragma once
// A box carved out of the navigation mesh while enabled: agents route around it, or stop at it
// when it closes their way. The box is `size` (scaled with the object) at `center`, taken
// upright around the object's turn.
#include "engine/core/component.h"

namespace engine {

class NavObstacle : public Component {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};

    void onEnable() override;
    void onDisable() override;

    // The world box it carves (axis aligned around the turned box).
    void worldBounds(Vec3& min, Vec3& max) const;
};

}  // namespace engine
