#pragma once
// Holds two bodies (or a body and the world) in their rest pose to each other.
#include "engine/physics/joint.h"

namespace engine {

class FixedJoint : public Joint {
  public:
    JointSpec spec() const override { return baseSpec(JointSpec::Fixed); }
};

}  // namespace engine
