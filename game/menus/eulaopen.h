#pragma once
// The licence agreement and privacy text buttons: each opens its page in the browser.
#include "engine/core/component.h"

namespace game {

class eulaopen : public engine::Component {
  public:
    void avaataa();   // the licence agreement
    void avaataa2();  // the privacy text
};

}  // namespace game
