#pragma once
// On rear-rim models: the widest moped's rear rim sits wider and further out than on the
// others, so the model moves and rescales its rim there at its start.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

class takavanneparent : public engine::Component {
  public:
    engine::Vec3 leveys{1, 1, 1};
    engine::Vec3 kohta{0, 0, 0};

    void start() override;

    // The moped whose rear rim is wider.
    static constexpr int kWideMoped = 10;
};

}  // namespace game
