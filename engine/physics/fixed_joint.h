#pragma once
// Holds two bodies (or a body and the world) in their rest pose to each other.
#include "engine/physics/joint.h"

namespace engine {

class FixedJoint : public Joint {
  public:
    JointDesc desc() const override { return baseDesc(JointDesc::Fixed); }
};

}  // namespace engine
