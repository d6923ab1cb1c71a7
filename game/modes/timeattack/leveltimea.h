#pragma once
// The survival timer of a ride: seconds ridden, counted per physics step, until sammu stops it
// for good and keeps a new best in "survival".
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class leveltimea : public engine::Component {
  public:
    float timer = 0;
    engine::Ref<engine::GameObject> kelloa;
    int ready = 1;
    float ennatyss = 0;

    void start() override;
    void fixedUpdate() override;
    void sammu();
};

}  // namespace game
