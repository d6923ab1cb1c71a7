#pragma once
// Lays skid marks under its wheel: while the moped does a burnout, the rear wheel's ground
// contact adds a section to the scene's Skidmarks each physics step.
#include "engine/core/component.h"
#include "engine/physics/wheel_collider.h"

namespace game {

class Skidmarks;

class WheelSkidmarks : public engine::Component {
  public:
    engine::Ref<engine::GameObject> skidCaller;
    engine::Ref<Skidmarks> skidmarks;
    engine::Ref<engine::WheelCollider> wheel_col;
    int lastSkidmark = -1;  // the trail's last section, -1 when not on a trail
    float startSlipValue = 0.4f;
    int mopo = 0;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game
