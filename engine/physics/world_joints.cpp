// Joints as Bullet constraints, brought up to date with their components before each step.
#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

// Gives a state only when its Bullet body exists and is in the world, which a constraint needs at
// both ends.
BodyState* liveState(Rigidbody* rb) {
    if (!rb || rb->removed() || rb->obj().destroyed() || !rb->isActiveAndEnabled()) return nullptr;
    BodyState* s = Rigidbody::stateOf(rb);
    return s && s->body && s->inWorld ? s : nullptr;
}

// Looks on the joint's own object only, not its parents; the first live body wins.
BodyState* ownBody(const Joint& j) {
    for (Rigidbody* rb : j.obj().getComponents<Rigidbody>())
        if (BodyState* s = liveState(rb)) return s;
    return nullptr;
}

// The joint's frame in the world: at the anchor, `first` along the main axis (the library's
// hinge turns about z, its cone twists about x), `second` along the secondary one.
btTransform jointFrame(const Joint& j, const JointDesc& s) {
    const GameObject& o = j.obj();
    btVector3 p = bt(o.transformDirection(s.axis));
    // A zero axis cannot be normalized, so the object's right stands in for it.
    if (p.length2() < 1e-12f) p = bt(o.right());
    p.normalize();
    btVector3 q = bt(o.transformDirection(s.secondaryAxis));
    // Takes out the part of `q` that lies along `p`: with p = (1, 0, 0), a secondary axis of (1,
    // 1, 0) becomes (0, 1, 0). If almost nothing is left the two were parallel, and any
    // perpendicular will do.
    q -= p * p.dot(q);
    if (q.length2() < 1e-8f) {
        btVector3 other;
        btPlaneSpace1(p, q, other);
    }
    q.normalize();
    btVector3 x, y, z;
    if (s.kind == JointDesc::Hinge) {
        z = p;
        x = q;
        // The cross products in both branches keep the frame right-handed, as a rotation matrix
        // must be.
        y = z.cross(x);
    } else {
        x = p;
        y = q;
        z = x.cross(y);
    }
    // The constructor takes its values row by row, so this lays the three axes out as columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, bt(o.transformPoint(s.anchor)));
}

std::unique_ptr<btTypedConstraint> makeConstraint(const JointDesc& s, btRigidBody& a,
                                                  btRigidBody& b, const btTransform& inA,
                                                  const btTransform& inB) {
    constexpr float rad = SIMD_RADS_PER_DEG;
    switch (s.kind) {
        case JointDesc::Fixed:
            return std::make_unique<btFixedConstraint>(a, b, inA, inB);
        case JointDesc::Hinge: {
            auto h = std::make_unique<btHingeConstraint>(a, b, inA, inB);
            // Limits given in reverse are sorted, since Bullet treats a low limit above the high
            // one as no limit: 30 and -10 become -10 to 30.
            if (s.useLimits)
                h->setLimit(std::min(s.lowLimit, s.highLimit) * rad,
                            std::max(s.lowLimit, s.highLimit) * rad);
            return h;
        }
        case JointDesc::ConeTwist: {
            auto c = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
            // The library's first swing span is about the frame's z, the second about its y.
            c->setLimit(std::max(0.0f, s.swing2) * rad, std::max(0.0f, s.swing1) * rad,
                        std::max(0.0f, s.twist) * rad);
            return c;
        }
    }
    return nullptr;
}

}  // namespace

// The world holds a bare pointer to the constraint, so it is taken out before it is freed.
// `boundTo` is left as it was: syncJoints needs it to notice that a connected body has gone.
// Calling this with no constraint does no harm.
void PhysicsImpl::dropJoint(JointState& j) {
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

// A Bullet constraint refers to its bodies directly, so it must not outlive either of them.
void PhysicsImpl::dropJointsOf(const BodyState& b) {
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) dropJoint(*j);
}

void PhysicsImpl::syncJoints() {
    for (auto& jp : joints) {
        JointState& js = *jp;
        Joint& j = *js.joint;
        if (j.removed() || j.obj().destroyed()) {
            dropJoint(js);
            continue;
        }
        Rigidbody* other = j.connectedBody.get();
        if (other && (other->removed() || other->obj().destroyed())) other = nullptr;
        // `boundTo` is set only once a constraint has been built. A joint that never had a
        // connected body is held to the world, but one that had it and lost it is destroyed.
        if (js.boundTo && !other) {
            // Its other body is gone: the joint lets go and goes too.
            dropJoint(js);
            js.boundTo = nullptr;
            scene.destroy(&j);
            continue;
        }
        BodyState* a = ownBody(j);
        BodyState* b = other ? liveState(other) : nullptr;
        // A body that is merely disabled ends up here: the constraint goes but the joint stays,
        // and a later sync builds it again once the body is live. A joint from a body to itself is
        // never built.
        if (!a || (other && !b) || a == b) {
            dropJoint(js);
            continue;
        }
        JointDesc desc = j.desc();
        // The centres of mass are compared because the frames below are measured from them; a
        // shifted centre would leave the anchor in the wrong place.
        if (js.constraint && js.a == a && js.b == b && desc == js.desc && a->com == js.comA &&
            (!b || b->com == js.comB))
            continue;
        dropJoint(js);
        // The rest pose is the pose the bodies hold now.
        btTransform frame = jointFrame(j, desc);
        btRigidBody& ra = *a->body;
        btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
        // One world frame is expressed in both bodies, so the constraint starts with no error to
        // correct. An unrotated body centred at (0, 2, 0) with its anchor at (0, 3, 0) gets the
        // local origin (0, 1, 0). The fixed body sits at the world's origin, so its frame is the
        // world one.
        btTransform inA = ra.getCenterOfMassTransform().inverse() * frame;
        btTransform inB = b ? rb.getCenterOfMassTransform().inverse() * frame : frame;
        js.constraint = makeConstraint(desc, ra, rb, inA, inB);
        if (!js.constraint) continue;
        // Bullet's second argument turns collisions between the linked bodies off, hence the
        // negation.
        world.addConstraint(js.constraint.get(), !desc.enableCollision);
        // A sleeping body would not respond to its new constraint until something else woke it.
        ra.activate(true);
        if (b) rb.activate(true);
        js.a = a;
        js.b = b;
        js.boundTo = other;
        js.desc = desc;
        js.comA = a->com;
        js.comB = b ? b->com : Vec3{};
    }
}

// Only records the joint; syncJoints builds the constraint. The state lives on the heap, so the
// pointer given to attach stays valid as the list grows.
void PhysicsWorld::add(Joint* j) {
    auto s = std::make_unique<JointState>();
    s->joint = j;
    Joint::attach(j, this, s.get());
    impl_->joints.push_back(std::move(s));
}

void PhysicsWorld::remove(Joint* j) {
    auto* s = static_cast<JointState*>(Joint::stateOf(j));
    if (!s) return;
    impl_->dropJoint(*s);
    Joint::detach(j);
    // Erasing frees the state, so it comes last, after the constraint has left the world and the
    // joint has let go of the pointer.
    std::erase_if(impl_->joints, [s](const auto& p) { return p.get() == s; });
}

// Counts the joints that hold a constraint now; those waiting for a live body are left out.
int PhysicsWorld::jointCount() const {
    return int(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                             [](const auto& j) { return j->constraint != nullptr; }));
}

}  // namespace engine
