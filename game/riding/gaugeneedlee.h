#pragma once
// A separate speed needle on the moped's instruments.
#include "engine/core/component.h"

namespace game {

class gaugeneedlee : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mopo;
    int offset = 0;
    float speed = 0;
    float kerroin = 1.0f;  // scale of the dial

    void update() override;

    static float needleAngle(int offset, float speed, float kerroin) {
        return static_cast<float>(offset - 180) + speed * 2.2f * kerroin;
    }
};

}  // namespace game
