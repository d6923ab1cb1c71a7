#pragma once
// Drops its detail (child 0) on the two lowest graphics levels.
#include "engine/core/component.h"

namespace game {

class poistaja2 : public engine::Component {
  public:
    void start() override;
};

}  // namespace game
