#pragma once
// The rigidbody view: the owner sends its body's velocity and angular velocity; a copy keeps
// them on its body (its speed drives the copy's wheels and engine sound). Outside the network
// track scenes it removes itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace game {

class rigidnakyma : public engine::Component {
  public:
    void setup() override;
    std::vector<float> write() const;
    void read(const std::vector<float>& v);
    engine::Vec3 velocity() const { return velocity_; }

  private:
    engine::Vec3 velocity_;
};

}  // namespace game
