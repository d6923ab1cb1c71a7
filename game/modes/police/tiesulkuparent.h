#pragma once
// A road block of the town ride: open until the moped is more than 50 away, then its barriers
// come up and the police route around it, for good.
#include "engine/core/component.h"

namespace game {

class tiesulkuparent : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mopo;
    int ettiinyt = 0;

    void start() override;
    void update() override;

    static constexpr float kCloseBeyond = 50;

  private:
    void lookForMoped();
};

}  // namespace game
