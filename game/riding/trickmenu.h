#pragma once
// The four-button stunt menu on "trickmenu": children 0..3 are the stunt buttons. The moped
// closes it whenever it rolls too slowly for a stunt.
#include "engine/core/component.h"

namespace game {

class trickmenu : public engine::Component {
  public:
    int nayttaanyt = 0;
    engine::Ref<engine::GameObject> cameraa;

    void start() override;
    // Opens or closes the menu; either way the rider goes back to the normal pose first.
    void naytamenu();
    void sendtrick(int number);
    void sulje();

  private:
    void showButtons(bool on);
};

}  // namespace game
