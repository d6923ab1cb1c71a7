#pragma once
// Inside the physics world: Bullet objects and our records of bodies, colliders and pairs.
// Only this folder's .cpp files include it.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Scene;
class Rigidbody;
class WheelCollider;
class Joint;
struct BodyState;
struct PhysicsImpl;
struct QueryOptions;

inline btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 vec(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline Quat quat(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

// What a Bullet object's user pointer leads to.
struct Proxy {
    uint64_t id = 0;
    BodyState* body = nullptr;              // a body's compound object
    struct ColliderState* loose = nullptr;  // a static or trigger collider's own object
};

// The body a collider or wheel belongs to: the nearest live body on its object or above it.
// Looked up again only once bodies have come or gone (PhysicsImpl::bodiesEpoch) or an object
// between it and that body (or the top, when there is none) has a new parent.
struct OwnerLink {
    static constexpr int kDepth = 8;  // deeper chains are looked up every time
    uint64_t epoch = 0;               // 0: look it up
    BodyState* owner = nullptr;
    const GameObject* chain[kDepth] = {};
    int depth = 0;

    BodyState* get(const PhysicsImpl& w, const GameObject& o);

  private:
    bool holds(const GameObject& o) const;
};

// The body OwnerLink finds, for a collider or wheel on `o` that is not in the world (yet):
// the nearest enabled body on an active object at `o` or above it, skipping disabled ones.
Rigidbody* bodyAbove(const GameObject& o);

struct ColliderState {
    Collider* collider = nullptr;
    OwnerLink link;
    BodyState* owner = nullptr;  // the body it belongs to (solid child or trigger on it)
    bool inCompound = false;     // a solid child of owner's shape
    int childIndex = -1;
    ShapeDesc desc;
    Vec3 scale{1, 1, 1};
    bool trigger = false;
    bool live = false;       // in the world as something
    bool queued = false;     // on the list of colliders the next step looks at
    size_t slot = 0;         // index in PhysicsImpl::colliders
    uint64_t stamp = ~0ull;  // pose stamp last seen
    btTransform relative;    // pose relative to the owner's object (unscaled)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVerts;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // loose colliders only
    Proxy proxy;
};

struct BodyState {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderState*> children;  // child index -> collider
    Proxy proxy;
    bool inWorld = false;
    bool dead = false;  // its component or object is going
    bool rebuild = true;
    bool hasSolid = false;
    Vec3 com;  // in the object's local frame (unscaled)
    bool comOverride = false;
    Vec3 comValue;
    Vec3 boundsHalf{0.5f, 0.5f, 0.5f};
    uint64_t writtenStamp = ~0ull;
    // Settings last applied to Bullet.
    float mass = -1;
    bool kinematic = false;
    bool gravity = true;
    bool canSleep = true;
    int constraints = -1;
    // Moves asked for the next step.
    bool movePos = false, moveRot = false;
    Vec3 targetPos;
    Quat targetRot;
    btVector3 preVelocity{0, 0, 0};
    btVector3 preCom{0, 0, 0};
    std::vector<WheelCollider*> wheels;

    btTransform objectToCom() const { return btTransform(btQuaternion::getIdentity(), bt(com)); }
    // World pose of the body's object from Bullet's centre-of-mass frame.
    btTransform objectPose() const { return body->getWorldTransform() * objectToCom().inverse(); }
};

// A joint's constraint and what it was built against (rebuilt when any of it changes).
struct JointState {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;        // nullptr: held to the world
    Rigidbody* boundTo = nullptr;  // the connected body it last held
    Vec3 comA, comB;
    JointDesc desc;
};

struct ContactSide {
    Ref<Collider> collider;
    Ref<GameObject> colliderObject;
    Ref<GameObject> bodyObject;
    Ref<Rigidbody> body;
};

struct PairRecord {
    bool trigger = false;
    ContactSide a, b;
    Vec3 relativeVelocity;             // a minus b
    std::vector<ContactPoint> points;  // from a's side
    int64_t seen = 0;
};

enum class EventKind { Enter, Stay, Exit };
struct PairEvent {
    EventKind kind;
    PairRecord pair;
};

// Rays cast close together (a body's wheels): the broadphase is walked once for the box
// around them all, and each ray then reports exactly what castRay would, for as long as
// nothing in the world is added, moved or removed between the gathering and the casts.
struct RayBatch {
    void gather(PhysicsImpl& w, const btVector3& lo, const btVector3& hi);
    bool cast(Vec3 origin, Vec3 dir, float maxDistance, const QueryOptions& opt,
              RaycastHit& hit) const;

  private:
    std::vector<const btDbvtNode*> stack;
    std::vector<const btDbvtNode*> leaves;
};

// Bullet's world, with one change: per-step passes over objects skip the static colliders, so
// a field of props costs nothing while it stands still. Their bounds are not recomputed every
// step (syncColliders updates them when one moves), the kinematic-state pass looks at bodies
// only, and the island passes at what can move. Everything else is done as Bullet does it, in
// Bullet's own order.
struct BulletWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Loose collision objects that move (triggers, colliders riding on a body's object).
    std::vector<btCollisionObject*> movingLoose;
    std::vector<btCollisionObject*> moving;  // this step's, in the world's order

    void updateAabbs() override {
        moving.assign(movingLoose.begin(), movingLoose.end());
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            moving.push_back(m_nonStaticRigidBodies[i]);
        std::sort(moving.begin(), moving.end(), [](auto* a, auto* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        for (btCollisionObject* o : moving)
            if (!o->isStaticObject() && o->isActive()) updateSingleAabb(o);
    }
    // The island passes too look only at what can move: a standing static keeps the island
    // tag -1 and hit fraction 1 it was made with, and takes part in no island.
    void calculateSimulationIslands() override {
        btSimulationIslandManager& islands = *getSimulationIslandManager();
        int index = 0;
        for (btCollisionObject* o : moving) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        islands.initUnionFind(index);
        islands.findUnions(getDispatcher(), this);
        btUnionFind& uf = islands.getUnionFind();
        auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
            if (a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject())
                uf.unite(a->getIslandTag(), b->getIslandTag());
        };
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
        for (int i = 0; i < m_constraints.size(); ++i)
            if (m_constraints[i]->isEnabled())
                unite(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
        index = 0;
        for (btCollisionObject* o : moving) {
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(uf.find(index));
                uf.getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }
};

struct PhysicsImpl {
    explicit PhysicsImpl(Scene& s);
    ~PhysicsImpl();

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BulletWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<BodyState>> bodies;
    // In the order they came (a body's shape lists its parts in this order); a removed one
    // leaves a null hole until holes make up half the list.
    std::vector<std::unique_ptr<ColliderState>> colliders;
    size_t colliderHoles = 0;
    // Colliders whose settings, pose, body or life changed since the last step.
    std::vector<ColliderState*> dirty, dirtyWork;
    std::vector<BodyState*> liveBodies;  // scratch of sync()
    struct Wheel {
        WheelCollider* wheel;
        OwnerLink link;
    };
    std::vector<Wheel> wheels;
    // Moves on whenever a body joins or leaves (every owner is then looked up again).
    uint64_t bodiesEpoch = 1;
    RayBatch wheelRays;  // the wheels' rays of the body being stepped
    std::vector<std::unique_ptr<JointState>> joints;  // after bodies: they go first
    uint64_t nextId = 1;
    int64_t stepIndex = 0;
    float dt = 0.02f;

    std::map<std::pair<uint64_t, uint64_t>, PairRecord> pairs;
    std::vector<PairEvent> events;

    BodyState* stateOf(Rigidbody* rb) const;
    void dropPairs(uint64_t id);
    void removeBody(BodyState& b);
    void removeLoose(ColliderState& c);

    // physics_world.cpp
    void sync();
    void syncColliders();
    void syncCollider(ColliderState& cs);
    void queue(ColliderState& cs);
    // Queues every collider on `o` and below it (watched objects only).
    void queueBelow(GameObject& o);
    void dropCollider(ColliderState& cs);
    void rebuildBody(BodyState& b);
    void applySettings(BodyState& b);
    void placeBody(BodyState& b);
    void writeBack();
    void stopTunnelling();
    // world_contacts.cpp
    void gatherPairs();
    void dispatch();
    // wheel_step.cpp
    void stepWheels(btScalar dt);
    // world_joints.cpp
    void syncJoints();
    void dropJoint(JointState& j);
    void dropJointsOf(const BodyState& b);
};

// Offset of a collider's shape from its object (the centre, scaled; meshes carry their own).
Vec3 scaleVec(Vec3 center, Vec3 scale, const ShapeDesc& desc);
// Shapes from collider specs, in the collider object's own frame (scale applied).
std::unique_ptr<btCollisionShape> makeShape(ColliderState& c);
// Pose of `o` relative to `base`, without scale.
btTransform relativePose(const GameObject& base, const GameObject& o);
btTransform worldPose(const GameObject& o);
bool castRay(PhysicsImpl& w, Vec3 origin, Vec3 dir, float maxDistance, const QueryOptions& opt,
             RaycastHit& hit);
// Where a ray runs: false for no direction or no length (an endless one stops far away).
bool raySegment(Vec3 origin, Vec3 dir, float maxDistance, btVector3& from, btVector3& to,
                float& len);
// How far (0..1) a sphere can travel from `from` to `to` before touching something solid.
float sweepBody(PhysicsImpl& w, const BodyState& b, const btVector3& from, const btVector3& to,
                float radius);

}  // namespace engine
