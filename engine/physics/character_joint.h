#pragma once
// A ball joint with a cone and a twist limit, as between a ragdoll's bones: the body twists
// about `axis` by at most twistLimit either way, and the axis swings away from its rest
// direction by at most swing1Limit about swingAxis and swing2Limit about the axis at right
// angles to both (degrees).
#include "engine/physics/joint.h"

namespace engine {

class CharacterJoint : public Joint {
  public:
    Vec3 swingAxis{0, 1, 0};
    float twistLimit = 20;
    float swing1Limit = 40;
    float swing2Limit = 40;
    JointDesc desc() const override;
};

}  // namespace engine
