#pragma once
// Lets the body turn only about `axis` through `anchor`; with useLimits, between minAngle and
// maxAngle (degrees from the rest pose, right-handed about the axis as the library measures).
#include "engine/physics/joint.h"

namespace engine {

class HingeJoint : public Joint {
  public:
    bool useLimits = false;
    float minAngle = -90;
    float maxAngle = 90;
    JointDesc desc() const override;
};

}  // namespace engine
