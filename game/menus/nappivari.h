#pragma once
// A two-state button look: one picture while held, another when let go.
#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace game {

class nappivari : public engine::Component {
  public:
    engine::SpriteRef pohjassa, eipohjassa;
    int pohjassaa = 0;

    void clicknow();
    void clicknow2();
};

}  // namespace game
