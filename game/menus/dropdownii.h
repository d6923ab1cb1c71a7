#pragma once
// Hands the level drop-down's picks to its own object ("vaihdagraffat"), where the graphics
// level component applies them.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Dropdown;
}

namespace game {

class dropdownii : public engine::Component {
  public:
    engine::Ref<engine::Dropdown> m_Dropdown;

    void start() override;
    void DropdownValueChanged(int value);
};

}  // namespace game
