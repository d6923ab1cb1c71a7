#pragma once
// Shows one of its variants (children) drawn at the start: one of ten, or of three.
#include "engine/core/component.h"

namespace game {

class randomparent : public engine::Component {
  public:
    int randoms = 0;  // non-zero: ten variants
    void start() override;
};

}  // namespace game
