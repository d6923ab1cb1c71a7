#pragma once
// A pager of screens: one of its child pages shown at a time, stepped left and right with
// wrap-around.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menus/UIScreen.h"

namespace game {

class UIManager : public engine::Component {
  public:
    std::vector<engine::Ref<UIScreen>> screens;
    int _screenID = 0;

    void setup() override;
    int ScreenID() const { return _screenID; }
    void setScreenID(int id);
    void OnClickLeftRight(int right);  // non-zero: to the right
};

}  // namespace game
