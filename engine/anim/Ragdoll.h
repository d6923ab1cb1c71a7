#pragma once
// Switches a rig between animated and ragdoll: as a ragdoll each bone becomes a physics body
// joined to its parent bone, and falls on its own; back to animated the bodies go kinematic and
// the animator poses the bones again.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Ragdoll : public Component {
  public:
    // The bones that become bodies, parents before children; empty = the rider rig's bones
    // under this object.
    std::vector<Ref<GameObject>> bones;
    float mass = 70;  // of the whole body, shared out by bone

    void setRagdoll(bool on);
    void enableRagdoll() { setRagdoll(true); }
    void disableRagdoll() { setRagdoll(false); }
    bool ragdollActive() const { return active_; }
    // The bones in use (the field, or the rig's bones found under this object).
    std::vector<GameObject*> boneObjects() const;

  private:
    bool active_ = false;
};

}  // namespace engine
