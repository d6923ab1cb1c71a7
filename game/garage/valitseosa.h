#pragma once
// A piece selector of the paint screens: it shows one child of a holder (a staged moped piece
// under the paint place, or a helmet model) and hides the others, so the paint goes on it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class valitseosa : public engine::Component {
  public:
    engine::Ref<engine::GameObject> paikka;  // the holder
    int osa = 0;                             // the child shown

    void valitse();
};

}  // namespace game
