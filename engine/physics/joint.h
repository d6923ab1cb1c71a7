#pragma once
// The base of the joints that tie a body (the Rigidbody on the joint's own object) to another
// body, or to the world where it stands when connectedBody is empty. The anchor and the axis are
// in the joint object's local space; the two bodies' poses when the joint first takes hold are
// its rest pose. Fields may change at run time: the next physics step rebuilds the joint.
//
// A joint whose connected body goes away (destroyed, or its Rigidbody removed) lets go at once
// and is removed with the frame's other destroys.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class PhysicsWorld;

// What a joint asks of the world, free of the library.
struct JointDesc {
    enum Kind { Fixed, Hinge, ConeTwist } kind = Fixed;
    Vec3 anchor;
    Vec3 axis{1, 0, 0};
    Vec3 secondaryAxis{0, 1, 0};
    bool enableCollision = false;
    bool useLimits = false;
    float lowLimit = 0, highLimit = 0;        // hinge, degrees
    float swing1 = 0, swing2 = 0, twist = 0;  // cone-twist, degrees
    bool operator==(const JointDesc&) const = default;
};

class Joint : public Component {
  public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;  // empty: held to the world
    Vec3 anchor;
    Vec3 axis{1, 0, 0};
    // Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    virtual JointDesc desc() const = 0;
    // Whether the joint holds in the simulation now.
    bool holding() const;

    void onEnable() override;
    void onDisable() override;

    // --- the world's bookkeeping ---
    static void* stateOf(const Joint* j) { return j->state_; }
    static void attach(Joint* j, PhysicsWorld* w, void* s) {
        j->world_ = w;
        j->state_ = s;
    }
    static void detach(Joint* j) { attach(j, nullptr, nullptr); }

  protected:
    JointDesc baseDesc(JointDesc::Kind kind) const;

  private:
    PhysicsWorld* world_ = nullptr;
    void* state_ = nullptr;
};

}  // namespace engine
