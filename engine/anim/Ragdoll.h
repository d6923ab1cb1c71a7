#pragma once
// Switches a rig between animated and ragdoll. Riding, the bones have no bodies and no
// colliders: nothing of them is in the simulation. Switched on, each bone gets a dynamic body
// (drag and angular drag 1, carrying on with the velocity of the body it rode on), a capsule
// from it to its first listed child bone (a box on an end bone) and a cone-twist joint to its
// nearest listed parent bone; the animator lets go and the bones fall. Switched off, the bodies,
// colliders and joints go, the bones take back the pose they had when they fell and the
// animator drives them again.
//
// The bones keep their places in the hierarchy: while the rig falls, its root should stay put
// (or leave the moped), as moving it moves the bones with it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"

namespace engine {

class Ragdoll : public Component {
  public:
    // The bones that become bodies, parents before children; empty = the rider rig's bones
    // under this object.
    std::vector<Ref<GameObject>> bones;
    float mass = 70;        // of the whole body, shared out by bone length
    float swingLimit = 45;  // degrees each way, at every joint
    float twistLimit = 20;

    void setRagdoll(bool on);
    void enableRagdoll() { setRagdoll(true); }
    void disableRagdoll() { setRagdoll(false); }
    bool ragdollActive() const { return active_; }
    // The bones in use (the field, or the rig's bones found under this object).
    std::vector<GameObject*> boneObjects() const;

    void onDestroy() override;

  private:
    struct SavedPose {
        Ref<GameObject> bone;
        Vec3 position;
        Quat rotation;
    };
    void fall();
    void stand();

    bool active_ = false;
    std::vector<Ref<Component>> added_;
    std::vector<SavedPose> saved_;
};

}  // namespace engine
