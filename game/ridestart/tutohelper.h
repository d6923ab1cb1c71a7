#pragma once
// The first-ride tutorial on "tutohelper": a help text, then, at the player's first real
// wheelie, a moment of slow motion with a second help text. Until the lesson is over the moped
// does not crash by looping over backwards.
#include "engine/assets/template.h"
#include "engine/core/component.h"

namespace game {

class tutohelper : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mopo;
    int ready = 0;  // 0 before the first help text, 1 waiting for a wheelie, 2 wheelie seen
    engine::Template helptext1;
    engine::Template helptext2;

    void start() override;
    void update() override;
    engine::Sequence alkaajo();
    engine::Sequence alkaajo2();
    engine::Sequence alkaajo3();

    static constexpr float kWheelieAngle = 30;  // degrees the front must rise past
    static constexpr float kSlowMotion = 0.5f;

  private:
    void crashProtection(bool on);
};

}  // namespace game
