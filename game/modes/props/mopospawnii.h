#pragma once
// A prop that turns up after a random delay on the high graphics levels: then one of its two
// variants (child 0 or 1), or neither.
#include "engine/core/component.h"

namespace game {

class mopospawnii : public engine::Component {
  public:
    float aikajollonalkaa = 0;  // physics steps before it shows
    float aika = 0;
    int laskeeko = 0;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game
