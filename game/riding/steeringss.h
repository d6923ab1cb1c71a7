#pragma once
// A control-choice button of the ride's settings: steering by tilt or by stick, throttle by
// stick or by buttons, and the throttle stick's direction. Each choice is stored at once.
// "Control" holds the touch controls by mode: child 0 the throttle stick, children 1 and 2 the
// throttle buttons, child 3 the steering stick.
#include <string_view>

#include "engine/core/component.h"

namespace game {

class BikeCamera;

class steeringss : public engine::Component {
  public:
    int steeringis = 0;           // 1: steering by tilt
    int nappikaasu = 0;           // 1: throttle by buttons
    int onkosteeringnappula = 0;  // 1 on the steering button, 0 on the throttle button
    int invertedpois = 0;

    void start() override;
    void vaihaa();
    void vaihtaakaasun();
    void laitainverted();

  private:
    BikeCamera* camera() const;
    void showControl(int index, bool on) const;
    void moveBrakeTo(std::string_view place) const;
    void setOwnText(const char* text);
    void click() const;
};

}  // namespace game
