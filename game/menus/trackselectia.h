#pragma once
// The network ride's track choice: the lobby reads "multitrackis" when the ride begins.
#include "engine/core/component.h"

namespace game {

class trackselectia : public engine::Component {
  public:
    void start() override;
    void selectrack(int trackkk);
};

}  // namespace game
