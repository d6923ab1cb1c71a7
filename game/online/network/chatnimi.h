#pragma once
// The chat name picker: the player name (or "Random" and a number without one) in its field,
// the chat started at once under that name without surrounding blanks, then it switches off.
#include "engine/core/component.h"

namespace game {

class chatnimi : public engine::Component {
  public:
    engine::Ref<engine::GameObject> nameField;

    void start() override;
};

}  // namespace game
