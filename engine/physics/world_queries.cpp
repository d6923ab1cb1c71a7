// Ray and sphere casts. Layer masks work per collider (a body's children may sit on different
// layers); a ray that starts inside a collider does not report it.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

// Finds the nearest collider along a ray or a swept sphere, with Bullet doing the walk and the
// callbacks here choosing the hit. Filtering has two stages: one per collision object before its
// shape is tested, then one per collider once the hit child is known. The callbacks keep the
// closest accepted hit as a fraction of the segment, which the callers turn into a distance.
// RayBatch splits the work: gather() collects broadphase leaves and cast() runs rays against them,
// so gather() must come first, and again after the broadphase changes.
struct Filtered {
    const QueryOptions& opt;
    bool wants(const btCollisionObject* o) const {
        auto* p = static_cast<const Proxy*>(o->getUserPointer());
        if (!p) return false;
        // Without a body, loose must be set, since it is dereferenced here. Using the owner of a
        // loose collider makes exclude cover that collider as well.
        BodyState* owner = p->body ? p->body : p->loose->owner;
        if (opt.exclude && owner && owner->rb == opt.exclude) return false;
        if (p->loose && p->loose->trigger && !opt.hitTriggers) return false;
        if (p->body && !p->body->hasSolid) return false;
        return true;
    }
    Collider* collider(const btCollisionObject* o,
                       const btCollisionWorld::LocalShapeInfo* info) const {
        auto* p = static_cast<const Proxy*>(o->getUserPointer());
        Collider* c = nullptr;
        if (p->loose) {
            c = p->loose->collider;
        } else {
            // For a compound shape Bullet reports the child index in m_triangleIndex, so children
            // must keep the same order as the compound's child shapes. Without shape info, child 0
            // stands for the whole body.
            int i = info ? info->m_triangleIndex : 0;
            const auto& ch = p->body->children;
            if (i < 0 || i >= int(ch.size())) return nullptr;
            c = ch[size_t(i)]->collider;
        }
        int layer = c->obj().layer();
        // The range check comes first because shifting by a negative count or by 32 and more is
        // undefined. For layer 3, a mask of 8 gives 8 >> 3 = 1 and passes; a mask of 7 gives 0 and
        // drops the collider.
        if (layer < 0 || layer > 31 || !((unsigned(opt.layerMask) >> layer) & 1u)) return nullptr;
        return c;
    }
};

void fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal,
          float distance) {
    hit.point = vec(point);
    hit.normal = vec(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.gameObject = c->gameObject();
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    Filtered f;
    btVector3 from, to;
    mutable Collider* best = nullptr;
    mutable btVector3 normal;
    RayCallback(const QueryOptions& o, const btVector3& a, const btVector3& b)
        : f{o}, from(a), to(b) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Does more than filter: an object whose shape is a plain box is tested right here, and the
    // false keeps Bullet from testing it again. Other shapes, compounds with boxes in them
    // included, report through addSingleResult().
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!f.wants(o)) return false;
        if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        boxHit(o);
        return false;
    }
    // A static box is hit exactly, in its own frame: the convex cast drifts by centimetres on
    // long boxes (a road) and lets wheel rays fall through now and then, so the moped bounced.
    void boxHit(const btCollisionObject* o) const {
        auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
        const btTransform inv = o->getWorldTransform().inverse();
        const btVector3 he = box->getHalfExtentsWithMargin();
        // btRayAabb reads param as the far limit and overwrites it with the entry fraction. With a
        // half extent of 1 and a ray from x = -4 to x = 6, entry is at (4 - 1) / 10 = 0.3. A start
        // inside gives 0, which is refused.
        btScalar param = m_closestHitFraction;
        btVector3 n;
        if (!btRayAabb(inv * from, inv * to, -he, he, param, n) || param <= 0) return;
        // On equal fractions the earlier hit stays, so visiting order decides ties; that is why
        // RayBatch::gather() keeps Bullet's order.
        if (param >= m_closestHitFraction) return;
        Collider* c = f.collider(o, nullptr);
        if (!c) return;
        // Bullet declares needsCollision() const, yet these base class fields must change: the
        // lowered fraction is what later candidates have to beat.
        auto* self = const_cast<RayCallback*>(this);
        self->m_closestHitFraction = param;
        self->m_collisionObject = o;
        best = c;
        normal = o->getWorldTransform().getBasis() * -n;  // the slab test's normal points in

    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // started inside it
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Collider* c = f.collider(r.m_collisionObject, r.m_localShapeInfo);
        // A collider on an unwanted layer leaves the fraction alone, so it cannot hide an accepted
        // one behind it.
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    Filtered f;
    Collider* best = nullptr;
    btVector3 point, normal;
    explicit SweepCallback(const QueryOptions& o) : f{o} {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return f.wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Collider* c = f.collider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        // Despite the name, Bullet gives this point in world space, so unlike the normal it needs
        // no conversion.
        point = r.m_hitPointLocal;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

constexpr float kFar = 1e5f;  // an "infinite" ray stops here

}  // namespace

bool raySegment(Vec3 origin, Vec3 dir, float maxDistance, btVector3& from, btVector3& to,
                float& len) {
    Vec3 d = dir.normalized();
    if (d.sqrLength() == 0 || !(maxDistance > 0)) return false;
    // An infinite length times a zero direction component would be NaN. Finite lengths are kept,
    // even beyond kFar.
    len = std::isfinite(maxDistance) ? maxDistance : kFar;
    from = bt(origin);
    to = bt(origin + d * len);
    return true;
}

bool castRay(PhysicsImpl& w, Vec3 origin, Vec3 dir, float maxDistance, const QueryOptions& opt,
             RaycastHit& hit) {
    btVector3 from, to;
    float len = 0;
    if (!raySegment(origin, dir, maxDistance, from, to, len)) return false;
    RayCallback cb(opt, from, to);
    w.world.rayTest(from, to, cb);
    if (!cb.best) return false;
    float t = float(cb.m_closestHitFraction);
    fill(hit, cb.best, from.lerp(to, t), cb.normal, t * len);
    return true;
}

// Both trees of the broadphase (moving objects first, then those at rest), depth first with
// the second child first: the order in which Bullet's own ray walk meets the leaves.
void RayBatch::gather(PhysicsImpl& w, const btVector3& lo, const btVector3& hi) {
    // The list holds raw pointers into Bullet's trees, so it is good only until the broadphase
    // next changes. The box must enclose every ray cast afterwards, or colliders outside it are
    // missed.
    leaves.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvt& tree : w.broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* n = stack.back();
            stack.pop_back();
            if (!Intersect(n->volume, box)) continue;
            if (n->isinternal()) {
                stack.push_back(n->childs[0]);
                stack.push_back(n->childs[1]);
            } else {
                leaves.push_back(n);
            }
        }
    }
}

// The leaves a ray's own walk would reach are those whose volume it crosses, tested as that
// walk tests them; each goes through the same callback, so the hit is the one castRay reports.
bool RayBatch::cast(Vec3 origin, Vec3 dir, float maxDistance, const QueryOptions& opt,
                    RaycastHit& hit) const {
    btVector3 from, to;
    float len = 0;
    if (!raySegment(origin, dir, maxDistance, from, to, len)) return false;
    RayCallback cb(opt, from, to);
    btVector3 rayDir = to - from;
    rayDir.normalize();
    btVector3 inv;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse in place of a division by zero. For a ray of length
        // 10 along -z, inv.z is -1, signs is 0, 0, 1 (the z slab is entered at its upper bound)
        // and lambdaMax is 10.
        inv[i] = rayDir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / rayDir[i];
        signs[i] = inv[i] < 0;
    }
    const btScalar lambdaMax = rayDir.dot(to - from);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    for (const btDbvtNode* leaf : leaves) {
        btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1;
        if (!btRayAabb2(from, inv, signs, bounds, tmin, 0, lambdaMax)) continue;
        if (cb.m_closestHitFraction == btScalar(0)) break;
        auto* o = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)
                                                      ->m_clientObject);
        if (cb.needsCollision(o->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(),
                                            o->getWorldTransform(), cb);
    }
    if (!cb.best) return false;
    float t = float(cb.m_closestHitFraction);
    fill(hit, cb.best, from.lerp(to, t), cb.normal, t * len);
    return true;
}

// Returns the share of the path a sphere can travel before it meets something other than b: 0.5 is
// halfway, 1 means no hit. Contacts at fraction 0 are skipped by SweepCallback and do not stop it.
float sweepBody(PhysicsImpl& w, const BodyState& b, const btVector3& from, const btVector3& to,
                float radius) {
    QueryOptions opt;
    opt.exclude = b.rb;
    btSphereShape sphere(radius);
    SweepCallback cb(opt);
    w.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), cb);
    return cb.best ? float(cb.m_closestHitFraction) : 1.0f;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           const QueryOptions& options) {
    return castRay(*impl_, origin, direction, maxDistance, options, hit);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                              float maxDistance, const QueryOptions& options) {
    Vec3 d = direction.normalized();
    if (d.sqrLength() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    float len = std::isfinite(maxDistance) ? maxDistance : kFar;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), bt(origin));
    btTransform to(btQuaternion::getIdentity(), bt(origin + d * len));
    SweepCallback cb(options);
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.best) return false;
    float t = float(cb.m_closestHitFraction);
    // The point is the contact on the collider, but the distance is how far the sphere's centre
    // moved: with radius 0.5, starting 3 above a floor and going straight down, about 2.5.
    fill(hit, cb.best, cb.point, cb.normal, t * len);
    return true;
}

}  // namespace engine
