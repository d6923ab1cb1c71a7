#pragma once
// Free look after a crash: one finger turns the camera, two fingers pinch it in and out.
// Sits on child 0 of "kamerakaantyy"; the crash sequence activates it and calls alkaatoimii.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

class kamerakaantyy : public engine::Component {
  public:
    int toimii = 0;
    engine::Ref<engine::GameObject> camerapivot;
    engine::Vec2 fp;
    engine::Vec2 lp;
    float dragDistance = 0;
    float dragDistance2 = 0;

    void alkaatoimii();
    void update() override;
};

}  // namespace game
