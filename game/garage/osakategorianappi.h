#pragma once
// A part-category button of the four-type fitting (rims, tyres, exhaust, brakes): it prepares
// the six part buttons for its category and marks itself in the category row.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_types.h"

namespace game {

class osakategorianappi : public engine::Component {
  public:
    int osatype = 0;
    std::vector<engine::SpriteRef> osakuvattunturimopo;
    engine::Ref<engine::GameObject> kuvaparent;

    void start() override {}
    void valitse();
};

}  // namespace game
