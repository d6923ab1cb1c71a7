#pragma once
// Makes its object and what lies under it walkable for the ride's navigating cars: adds a
// navigation surface at the start, built for an agent the size of a car (the biggest that
// drives the streets), so that a car's path keeps its body clear of walls and corners.
#include "engine/core/component.h"

namespace game {

class lisaaja : public engine::Component {
  public:
    static constexpr float kAgentRadius = 1.2f;
    static constexpr float kAgentHeight = 2.0f;
    static constexpr float kCellSize = 0.5f;

    void start() override;
};

}  // namespace game
