#pragma once
// Drops its detail (child 0) on the lowest graphics level.
#include "engine/core/component.h"

namespace game {

class poistaja : public engine::Component {
  public:
    void start() override;
};

}  // namespace game
