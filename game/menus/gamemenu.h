#pragma once
// The buttons of the ride's game menu: the next challenge, the level-up panel's close, the two
// outside links, the map's size, leaving the ride and the two ride reloads of the controls.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

class gamemenu : public engine::Component {
  public:
    int buttons = 0;
    int gears = 0;
    int karttaisona = 0;
    engine::Vec3 panelplace;
    float sizee = 200;

    void nextchallenge();
    void levelmenupois();
    void avaadiscord();
    void avaatube();
    void karttaisoksi();
    void togaragee();
    void lobbystapois();
    void changecontrols();
    void changegears();
    void naytaloppupisteet() {}
    engine::Sequence poisnyt();
    engine::Sequence nytpoistaalta();

  private:
    // Destroys the player's network objects, leaves the room and disconnects.
    void leaveNetworkRide();
};

}  // namespace game
