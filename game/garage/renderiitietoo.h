#pragma once
// An older moped-information holder some garage objects still carry; it has nothing left to do.
#include "engine/core/component.h"

namespace game {

class renderiitietoo : public engine::Component {
  public:
    void start() override {}
    void checkmenow() {}
};

}  // namespace game
