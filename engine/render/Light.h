#pragma once
// Lights: the sun (directional, along the object's forward), point and spot lights with range
// and intensity. Only a directional light casts shadows (the sun's shadow map).
#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace engine {

class Light : public Component {
  public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // full cone, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;

    Vec3 direction() const { return obj().forward(); }
};

}  // namespace engine
