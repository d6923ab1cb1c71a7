#pragma once
// The buttons of the rate-the-app popup "reviewmenu": rate (the store page, then the popup
// goes) or close it. The daily cycle shows the popup once per install.
#include "engine/core/component.h"

namespace game {

class revieww : public engine::Component {
  public:
    void avaaarvostelu();
    void sulje();

  private:
    void closePopup();
};

}  // namespace game
