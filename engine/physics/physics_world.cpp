#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

bool isTrigger(const Proxy& p) {
    return p.loose && p.loose->trigger;
}
bool isSolid(const Proxy& p) {
    return p.body ? p.body->hasSolid : !p.loose->trigger;
}
BodyState* ownerOf(const Proxy& p) {
    return p.body ? p.body : p.loose->owner;
}

// Which pairs the broadphase hands on: never two parts of one body, never two triggers;
// triggers against anything solid (static ground included, so a rack trigger can feel the
// street) when one of the two has a body; solids only when one of them is a dynamic body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<Proxy*>(o0->getUserPointer());
        auto* b = static_cast<Proxy*>(o1->getUserPointer());
        if (!a || !b) return false;
        BodyState* oa = ownerOf(*a);
        if (oa && oa == ownerOf(*b)) return false;
        bool ta = isTrigger(*a), tb = isTrigger(*b);
        if (ta && tb) return false;
        // A trigger needs a body on one side: two collider-only objects never meet, however
        // they overlap (a zone over a field of static props costs nothing).
        if (ta || tb) return isSolid(ta ? *b : *a) && (oa || ownerOf(*b));
        if (!isSolid(*a) || !isSolid(*b)) return false;
        auto dynamic = [](const Proxy& p) { return p.body && !p.body->kinematic; };
        return dynamic(*a) || dynamic(*b);
    }
};

// The wheels run at the start of Bullet's step, before it integrates: their forces then act
// in the same step as gravity and the game's forces (run after the integration, as an action
// would, they lead gravity by a step and the body reads a step's worth of fall too fast).
void wheelsBeforeStep(btDynamicsWorld* world, btScalar dt) {
    static_cast<PhysicsImpl*>(world->getWorldUserInfo())->stepWheels(dt);
}

bool near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

btVector3 boxInertia(float m, Vec3 half) {
    Vec3 d = half * 2.0f;
    return btVector3(m / 12 * (d.y * d.y + d.z * d.z), m / 12 * (d.x * d.x + d.z * d.z),
                     m / 12 * (d.x * d.x + d.y * d.y));
}

}  // namespace

namespace {
// A body that owns the colliders and wheels below it: one of an active object, enabled and
// not removed.
bool owns(const Rigidbody& rb) {
    return !rb.removed() && rb.isActiveAndEnabled();
}
}  // namespace

Rigidbody* bodyAbove(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p->destroyed()) continue;
        for (auto& c : p->components())
            if (auto* rb = detail::componentAs<Rigidbody>(c.get()); rb && owns(*rb)) return rb;
    }
    return nullptr;
}

BodyState* OwnerLink::get(const PhysicsImpl& w, const GameObject& o) {
    if (epoch == w.bodiesEpoch && holds(o)) return owner;
    owner = nullptr;
    depth = 0;
    bool fits = true;
    for (const GameObject* p = &o; p && !owner; p = p->parent()) {
        if (depth < kDepth)
            chain[depth++] = p;
        else
            fits = false;
        if (p->destroyed()) continue;
        for (auto& c : p->components())
            if (auto* rb = detail::componentAs<Rigidbody>(c.get()); rb && owns(*rb))
                if (BodyState* s = Rigidbody::stateOf(rb)) {
                    owner = s;
                    break;
                }
    }
    epoch = fits ? w.bodiesEpoch : 0;
    return owner;
}

bool OwnerLink::holds(const GameObject& o) const {
    const GameObject* p = &o;
    for (int i = 0; i < depth; ++i, p = p->parent())
        if (p != chain[i]) return false;
    // The owner's object ends the chain; without an owner the chain reached the top.
    return owner || !p;
}

btTransform worldPose(const GameObject& o) {
    return btTransform(bt(o.rotation()), bt(o.position()));
}

btTransform relativePose(const GameObject& base, const GameObject& o) {
    return worldPose(base).inverse() * worldPose(o);
}

// --- PhysicsImpl ---

PhysicsImpl::PhysicsImpl(Scene& s) : scene(s) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Pairs are found tree against tree every step: static colliders keep their bounds (see
    // BulletWorld) and settle into the broadphase's fixed set, which a moving body's own
    // update alone can miss.
    broadphase.m_deferedcollide = true;
    filter = std::make_unique<PairFilter>();
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    world.setInternalTickCallback(&wheelsBeforeStep, this, true);
}

PhysicsImpl::~PhysicsImpl() {
    for (auto& j : joints) dropJoint(*j);
    for (auto& b : bodies) removeBody(*b);
    for (auto& c : colliders)
        if (c) removeLoose(*c);
}

BodyState* PhysicsImpl::stateOf(Rigidbody* rb) const {
    return Rigidbody::stateOf(rb);
}

void PhysicsImpl::dropPairs(uint64_t id) {
    std::erase_if(pairs,
                  [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
}

void PhysicsImpl::removeBody(BodyState& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsImpl::removeLoose(ColliderState& c) {
    if (c.object && c.live && !c.inCompound) {
        std::erase(world.movingLoose, c.object.get());
        world.removeCollisionObject(c.object.get());
    }
    c.object.reset();
}

// Takes a collider out of whatever it was part of, keeping its pairs (it may come straight back).
static void takeOut(PhysicsImpl& w, ColliderState& c) {
    if (c.inCompound && c.owner) c.owner->rebuild = true;
    w.removeLoose(c);
    c.live = false;
    c.inCompound = false;
}

void PhysicsImpl::queue(ColliderState& cs) {
    if (cs.queued) return;
    cs.queued = true;
    dirty.push_back(&cs);
}

void PhysicsImpl::queueBelow(GameObject& o) {
    const uint32_t watched = o.poseWatchers();
    if (!watched) return;
    // The count is the object's own colliders plus its children's: only an object with some of
    // its own has its components looked through, and only a branch with some is walked.
    uint32_t below = 0;
    for (const GameObject* ch : o.children()) below += ch->poseWatchers();
    if (watched > below)
        for (auto& c : o.components())
            if (auto* col = detail::componentAs<Collider>(c.get()))
                if (auto* cs = static_cast<ColliderState*>(Collider::stateOf(col))) queue(*cs);
    if (below)
        for (GameObject* ch : o.children()) queueBelow(*ch);
}

// Visits what changed since the last step: colliders added or set, objects moved (with what
// hangs below them), destroyed or stripped of a component, and the colliders of bodies that
// came or went. A field of props that stands still costs nothing here.
void PhysicsImpl::syncColliders() {
    for (GameObject* o : scene.takeMovedObjects())
        if (o) queueBelow(*o);
    if (dirty.empty()) return;
    std::vector<ColliderState*>& work = dirtyWork;
    work.swap(dirty);
    for (ColliderState* cs : work) {
        cs->queued = false;
        syncCollider(*cs);
    }
    work.clear();
}

void PhysicsImpl::syncCollider(ColliderState& cs) {
    Collider* c = cs.collider;
    GameObject& o = c->obj();
    if (c->removed() || o.destroyed()) {
        if (cs.live) takeOut(*this, cs);
        return;
    }
    uint64_t st = o.poseStamp();
    bool moved = st != cs.stamp;
    BodyState* owner = cs.link.get(*this, o);
    ShapeDesc desc = c->shape();
    // Every change of scale moves the pose stamp, so a still object keeps its scale.
    Vec3 scale = moved || !cs.live ? o.lossyScale() : cs.scale;
    bool trig = c->isTrigger();
    bool compound = owner && !trig && desc.kind != ShapeDesc::Mesh;
    btTransform rel = cs.relative;
    bool relChanged = false;
    if (compound && (moved || !cs.live || owner != cs.owner)) {
        rel = (&owner->rb->obj() == &o) ? btTransform::getIdentity()
                                        : relativePose(owner->rb->obj(), o);
        relChanged = !near(rel, cs.relative);
    }
    bool changed = !cs.live || owner != cs.owner || trig != cs.trigger || !(desc == cs.desc) ||
                   scale != cs.scale || compound != cs.inCompound;
    if (changed || relChanged) {
        if (cs.live) takeOut(*this, cs);
        cs.owner = owner;
        cs.trigger = trig;
        cs.desc = desc;
        cs.scale = scale;
        cs.relative = rel;
        cs.shape = makeShape(cs);
        if (cs.shape) {
            cs.live = true;
            if (compound) {
                cs.inCompound = true;
                owner->rebuild = true;
            } else {
                cs.object = std::make_unique<btCollisionObject>();
                cs.object->setCollisionShape(cs.shape.get());
                int flags = cs.object->getCollisionFlags();
                if (trig) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                flags |= trig || owner ? btCollisionObject::CF_KINEMATIC_OBJECT
                                       : btCollisionObject::CF_STATIC_OBJECT;
                cs.object->setCollisionFlags(flags);
                cs.object->forceActivationState(DISABLE_DEACTIVATION);
                cs.object->setUserPointer(&cs.proxy);
                cs.object->setWorldTransform(
                    worldPose(o) *
                    btTransform(btQuaternion::getIdentity(), bt(scaleVec(desc.center, scale, desc))));
                world.addCollisionObject(cs.object.get());
                if (trig || owner) world.movingLoose.push_back(cs.object.get());
            }
        }
    } else if (cs.live && !cs.inCompound && moved) {
        cs.object->setWorldTransform(
            worldPose(o) *
            btTransform(btQuaternion::getIdentity(), bt(scaleVec(desc.center, scale, desc))));
        world.updateSingleAabb(cs.object.get());
    }
    cs.stamp = st;
}

void PhysicsImpl::rebuildBody(BodyState& b) {
    Rigidbody& rb = *b.rb;
    GameObject& o = rb.obj();
    b.children.clear();
    for (auto& cp : colliders)
        if (cp && cp->owner == &b && cp->inCompound && cp->live) b.children.push_back(cp.get());

    // Child poses in the body object's frame, their bounds and a volume-weighted centre.
    std::vector<btTransform> local;
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    btVector3 centroid(0, 0, 0);
    btScalar weight = 0;
    for (ColliderState* cs : b.children) {
        btTransform t =
            cs->relative * btTransform(btQuaternion::getIdentity(),
                                       bt(scaleVec(cs->desc.center, cs->scale, cs->desc)));
        local.push_back(t);
        btVector3 mn, mx;
        cs->shape->getAabb(t, mn, mx);
        lo.setMin(mn);
        hi.setMax(mx);
        btVector3 ext = mx - mn;
        btScalar vol = std::max<btScalar>(ext.x() * ext.y() * ext.z(), 1e-6f);
        centroid += t.getOrigin() * vol;
        weight += vol;
    }
    b.hasSolid = !b.children.empty();
    Vec3 autoCom = weight > 0 ? vec(centroid / weight) : Vec3{};
    b.boundsHalf = b.hasSolid ? vec((hi - lo) * 0.5f) : Vec3{0.5f, 0.5f, 0.5f};
    Vec3 oldCom = b.com;
    b.com = b.comOverride ? b.comValue : autoCom;

    auto compound = std::make_unique<btCompoundShape>(true, int(b.children.size()));
    btTransform shift(btQuaternion::getIdentity(), bt(-b.com));
    for (size_t i = 0; i < b.children.size(); ++i) {
        compound->addChildShape(shift * local[i], b.children[i]->shape.get());
        b.children[i]->childIndex = int(i);
    }

    btTransform pose = worldPose(o) * b.objectToCom();
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(1, nullptr, compound.get());
        ci.m_linearDamping = 0;
        ci.m_angularDamping = 0;
        b.body = std::make_unique<btRigidBody>(ci);
        b.body->setFlags(b.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b.body->setUserPointer(&b.proxy);
        b.body->setCenterOfMassTransform(pose);
        b.body->setLinearVelocity(bt(Rigidbody::pendingVelocity(&rb)));
        b.body->setAngularVelocity(bt(Rigidbody::pendingAngular(&rb)));
    } else {
        removeBody(b);
        // Keep the object still and its motion as it was: the new centre of mass moves with
        // the velocity of the point it now sits on.
        btVector3 w = b.body->getAngularVelocity();
        btVector3 d = b.body->getWorldTransform().getBasis() * bt(b.com - oldCom);
        b.body->setLinearVelocity(b.body->getLinearVelocity() + w.cross(d));
        b.body->setCollisionShape(compound.get());
        b.body->setCenterOfMassTransform(pose);
    }
    b.compound = std::move(compound);
    float minHalf = std::min({b.boundsHalf.x, b.boundsHalf.y, b.boundsHalf.z});
    minHalf = std::max(minHalf, 0.01f);
    // Fast bodies sweep a sphere between steps so they cannot tunnel through thin walls.
    b.body->setCcdMotionThreshold(minHalf * 0.5f);
    b.body->setCcdSweptSphereRadius(minHalf * 0.8f);
    b.mass = -1;  // inertia follows the new bounds
    b.constraints = -1;
    b.gravity = !rb.useGravity;
    b.canSleep = !rb.canSleep;
    b.rebuild = false;
    b.writtenStamp = o.poseStamp();
}

void PhysicsImpl::applySettings(BodyState& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    float m = std::max(rb.mass, 1e-4f);
    bool readd = false;
    if (m != b.mass || rb.isKinematic != b.kinematic || rb.constraints != b.constraints) {
        readd = b.inWorld && rb.isKinematic != b.kinematic;
        if (readd) removeBody(b);
        int bits = rb.constraints;
        btVector3 inertia =
            b.hasSolid ? boxInertia(m, b.boundsHalf) : boxInertia(m, {0.5f, 0.5f, 0.5f});
        // Rotation locks hold about the body's own axes: no inverse inertia there.
        if (bits & RigidbodyConstraints::FreezeRotationX) inertia.setX(0);
        if (bits & RigidbodyConstraints::FreezeRotationY) inertia.setY(0);
        if (bits & RigidbodyConstraints::FreezeRotationZ) inertia.setZ(0);
        int flags = body.getCollisionFlags();
        if (rb.isKinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(m, inertia);
        }
        btVector3 lf((bits & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                     (bits & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                     (bits & RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
        body.setLinearFactor(lf);
        body.setLinearVelocity(body.getLinearVelocity() * lf);
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        btVector3 wl = basis.transpose() * body.getAngularVelocity();
        if (bits & RigidbodyConstraints::FreezeRotationX) wl.setX(0);
        if (bits & RigidbodyConstraints::FreezeRotationY) wl.setY(0);
        if (bits & RigidbodyConstraints::FreezeRotationZ) wl.setZ(0);
        body.setAngularVelocity(basis * wl);
        body.updateInertiaTensor();
        b.mass = m;
        b.kinematic = rb.isKinematic;
        b.constraints = bits;
    }
    if (rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        int f = body.getFlags();
        body.setFlags(b.gravity ? f & ~BT_DISABLE_WORLD_GRAVITY : f | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
    }
    if (rb.canSleep != b.canSleep ||
        (b.kinematic && body.getActivationState() != DISABLE_DEACTIVATION)) {
        b.canSleep = rb.canSleep;
        body.forceActivationState(rb.canSleep && !b.kinematic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    }
    if (!b.inWorld) {
        world.addRigidBody(b.body.get());
        b.inWorld = true;
    }
}

void PhysicsImpl::placeBody(BodyState& b) {
    Rigidbody& rb = *b.rb;
    GameObject& o = rb.obj();
    btRigidBody& body = *b.body;
    bool teleport = o.poseStamp() != b.writtenStamp;
    if (teleport || b.movePos || b.moveRot) {
        btTransform pose = teleport ? worldPose(o) : b.objectPose();
        if (b.movePos) pose.setOrigin(bt(b.targetPos));
        if (b.moveRot) pose.setRotation(bt(b.targetRot));
        btTransform com = pose * b.objectToCom();
        if (b.kinematic && !teleport) {
            // A kinematic move sweeps: Bullet reads the velocity from the last pose to this.
            body.setWorldTransform(com);
        } else {
            body.setCenterOfMassTransform(com);
        }
        body.activate(true);
        if (b.movePos || b.moveRot)
            b.writtenStamp = ~0ull - 1;  // write the pose back
        else
            b.writtenStamp = o.poseStamp();
        world.updateSingleAabb(&body);
    }
    b.movePos = b.moveRot = false;
    if (!b.kinematic && (b.constraints & RigidbodyConstraints::FreezeRotation)) {
        // Velocities set directly must respect the rotation locks too.
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        btVector3 wl = basis.transpose() * body.getAngularVelocity();
        if (b.constraints & RigidbodyConstraints::FreezeRotationX) wl.setX(0);
        if (b.constraints & RigidbodyConstraints::FreezeRotationY) wl.setY(0);
        if (b.constraints & RigidbodyConstraints::FreezeRotationZ) wl.setZ(0);
        body.setAngularVelocity(basis * wl);
    }
    if (!b.kinematic) {
        float lin = std::max(0.0f, 1 - rb.drag * dt);
        float ang = std::max(0.0f, 1 - rb.angularDrag * dt);
        body.setLinearVelocity(body.getLinearVelocity() * lin);
        btVector3 w = body.getAngularVelocity() * ang;
        float maxW = std::max(0.0f, rb.maxAngularVelocity);
        if (w.length() > maxW) w *= maxW / w.length();
        body.setAngularVelocity(w);
    }
    b.preVelocity = body.getLinearVelocity();
    b.preCom = body.getCenterOfMassPosition();
}

// Bullet's own sweep skips compound shapes, and every body here is one: a body that moved
// further in a step than a fraction of its size is swept with a sphere inside it and stopped
// where the sphere first touches; the next step's contacts then take its speed.
void PhysicsImpl::stopTunnelling() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld || b.kinematic || !b.hasSolid) continue;
        btRigidBody& body = *b.body;
        btVector3 to = body.getCenterOfMassPosition();
        float minHalf = std::max(0.01f, std::min({b.boundsHalf.x, b.boundsHalf.y, b.boundsHalf.z}));
        if ((to - b.preCom).length2() < minHalf * minHalf * 0.25f) continue;
        float f = sweepBody(*this, b, b.preCom, to, minHalf * 0.8f);
        if (f >= 1) continue;
        btTransform t = body.getWorldTransform();
        t.setOrigin(b.preCom.lerp(to, f));
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
    }
}

void PhysicsImpl::sync() {
    std::vector<BodyState*>& live = liveBodies;
    live.clear();
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (b.rb->removed() || b.rb->obj().destroyed()) {
            if (b.inWorld) {
                removeBody(b);
                dropPairs(b.proxy.id);
            }
            if (!b.dead) ++bodiesEpoch;  // owners found below it look again
            b.dead = true;
            b.wheels.clear();
            continue;
        }
        b.wheels.clear();
        live.push_back(&b);
    }
    syncColliders();
    for (Wheel& wl : wheels) {
        WheelCollider* w = wl.wheel;
        GameObject& o = w->obj();
        BodyState* owner = (w->removed() || o.destroyed()) ? nullptr : wl.link.get(*this, o);
        WheelCollider::setBody(w, owner ? owner->rb : nullptr);
        if (owner) owner->wheels.push_back(w);
    }
    for (BodyState* b : live) {
        if (b->rebuild || !b->body) rebuildBody(*b);
        applySettings(*b);
        placeBody(*b);
    }
    syncJoints();
}

void PhysicsImpl::writeBack() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        bool moved = b.writtenStamp == ~0ull - 1;
        if ((!b.kinematic && b.body->isActive()) || moved) {
            btTransform p = b.objectPose();
            b.rb->obj().setPositionAndRotation(vec(p.getOrigin()), quat(p.getRotation()));
        }
        b.writtenStamp = b.rb->obj().poseStamp();
    }
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<PhysicsImpl>(scene)) {}
PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (a scene being torn down) must not call back.
    for (auto& b : impl_->bodies) Rigidbody::detach(b->rb);
    for (auto& c : impl_->colliders)
        if (c) {
            GameObject& o = c->collider->obj();
            o.scene().watchPose(o, -1);
            Collider::detach(c->collider);
        }
    for (auto& w : impl_->wheels) WheelCollider::detach(w.wheel);
    for (auto& j : impl_->joints) Joint::detach(j->joint);
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    return scene.system<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return vec(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world.setGravity(bt(g));
    for (auto& b : impl_->bodies)
        if (b->body && b->gravity) b->body->setGravity(bt(g));
}

void PhysicsWorld::simulate(float dt) {
    PhysicsImpl& w = *impl_;
    w.dt = dt;
    ++w.stepIndex;
    w.sync();
    w.world.stepSimulation(dt, 0, dt);
    w.stopTunnelling();
    w.writeBack();
    w.gatherPairs();
}

void PhysicsWorld::afterSimulate() {
    impl_->dispatch();
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    for (auto& b : impl_->bodies) n += b->inWorld ? 1 : 0;
    return n;
}

int PhysicsWorld::colliderObjectCount() const {
    return impl_->world.getNumCollisionObjects();
}

void PhysicsWorld::add(Rigidbody* rb) {
    auto s = std::make_unique<BodyState>();
    s->rb = rb;
    s->proxy.id = impl_->nextId++;
    s->proxy.body = s.get();
    Rigidbody::attach(rb, this, s.get());
    impl_->bodies.push_back(std::move(s));
    ++impl_->bodiesEpoch;
    impl_->queueBelow(rb->obj());  // its colliders join its shape
}

void PhysicsWorld::remove(Rigidbody* rb) {
    BodyState* s = Rigidbody::stateOf(rb);
    if (!s) return;
    impl_->dropJointsOf(*s);  // before the body they hold goes
    impl_->removeBody(*s);
    impl_->dropPairs(s->proxy.id);
    for (auto& c : impl_->colliders)
        if (c && c->owner == s) {
            if (c->live) takeOut(*impl_, *c);
            c->owner = nullptr;
            impl_->queue(*c);  // back as a static, or on a body further up
        }
    for (WheelCollider* w : s->wheels) WheelCollider::setBody(w, nullptr);
    Rigidbody::detach(rb);
    std::erase_if(impl_->bodies, [s](const auto& p) { return p.get() == s; });
    ++impl_->bodiesEpoch;
}

void PhysicsWorld::add(Collider* c) {
    auto s = std::make_unique<ColliderState>();
    s->collider = c;
    s->proxy.id = impl_->nextId++;
    s->proxy.loose = s.get();
    Collider::attach(c, this, s.get());
    s->slot = impl_->colliders.size();
    impl_->queue(*s);
    impl_->colliders.push_back(std::move(s));
    c->obj().scene().watchPose(c->obj(), 1);
}

void PhysicsWorld::changed(Collider* c) {
    if (auto* s = static_cast<ColliderState*>(Collider::stateOf(c))) impl_->queue(*s);
}

void PhysicsWorld::remove(Collider* c) {
    auto* s = static_cast<ColliderState*>(Collider::stateOf(c));
    if (!s) return;
    if (s->live) takeOut(*impl_, *s);
    impl_->dropPairs(s->proxy.id);
    Collider::detach(c);
    c->obj().scene().watchPose(c->obj(), -1);
    impl_->dropCollider(*s);
}

// Frees a collider's record in time independent of how many colliders the scene holds.
void PhysicsImpl::dropCollider(ColliderState& cs) {
    if (cs.queued) std::erase(dirty, &cs);
    colliders[cs.slot].reset();
    if (++colliderHoles * 2 < colliders.size()) return;
    std::erase(colliders, nullptr);
    colliderHoles = 0;
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->slot = i;
}

void PhysicsWorld::add(WheelCollider* w) {
    impl_->wheels.push_back({w, {}});
    WheelCollider::attach(w, this);
}

void PhysicsWorld::remove(WheelCollider* w) {
    std::erase_if(impl_->wheels, [w](const PhysicsImpl::Wheel& e) { return e.wheel == w; });
    for (auto& b : impl_->bodies) std::erase(b->wheels, w);
    WheelCollider::detach(w);
}

}  // namespace engine
