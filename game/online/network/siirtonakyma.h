#pragma once
// The transform view: the owner sends the moped's position and rotation; a copy moves toward
// the last received pose each frame, reaching it over one send interval, so it glides rather
// than jumps between records. Outside the network track scenes it removes itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace game {

class siirtonakyma : public engine::Component {
  public:
    void setup() override;
    void update() override;
    std::vector<float> write() const;
    void read(const std::vector<float>& v);
    bool hasTarget() const { return hasTarget_; }

  private:
    engine::Vec3 target_;
    engine::Quat targetRot_;
    bool hasTarget_ = false;
};

}  // namespace game
