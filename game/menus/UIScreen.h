#pragma once
// One page of a pager (UIManager).
#include "engine/core/component.h"

namespace game {

class UIScreen : public engine::Component {
  public:
    void SetActive(bool on) { obj().setActive(on); }
};

}  // namespace game
