#pragma once
// What images and texts share: a colour, and whether they catch the pointer. A graphic that
// catches it blocks everything drawn below it, which is how a panel keeps clicks from the
// buttons behind it.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    void setup() override;
};

}  // namespace engine
