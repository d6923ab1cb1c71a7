#pragma once
// Makes its object and what lies under it walkable for the ride's navigating cars and people:
// adds a navigation surface at the start.
#include "engine/core/component.h"

namespace game {

class lisaaja : public engine::Component {
  public:
    void start() override;
};

}  // namespace game
