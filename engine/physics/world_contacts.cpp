// Contact and trigger pairs: found from Bullet's manifolds after each step, compared with the
// step before, and sent to the components of both sides (the collider's object and, when it
// differs, the object of the body it belongs to).
#include "engine/core/failure.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

// Trigger overlaps count from actual penetration; solid contacts from Bullet's own contact
// distance, so a resting body does not flicker in and out.
constexpr float kTriggerDistance = 0.0f;

// A loose object has one collider of its own; for a body, Bullet's contact index picks the child,
// whose order matches the compound shape. An index outside the list falls back to the first child,
// and a body with no children gives null, which makes gatherPairs skip the point.
Collider* colliderOf(const Proxy& p, int index) {
    if (p.loose) return p.loose->collider;
    const auto& ch = p.body->children;
    if (ch.empty()) return nullptr;
    if (index >= 0 && index < int(ch.size())) return ch[size_t(index)]->collider;
    return ch.front()->collider;
}

// `c` must not be null. A loose collider without an owner leaves `body` and `bodyObject` empty,
// and collisionFor then falls back to the collider's object.
ContactSide sideOf(const Proxy& p, Collider* c) {
    ContactSide s;
    s.collider = c;
    s.colliderObject = c->gameObject();
    BodyState* owner = p.body ? p.body : p.loose->owner;
    if (owner) {
        s.body = owner->rb;
        s.bodyObject = owner->rb->gameObject();
    }
    return s;
}

// Pairs are gathered after the step, when the solver has already changed the bodies' velocities,
// so this reads the stored preVelocity instead of asking Bullet. A side with no body counts as
// standing still.
btVector3 velocityOf(const Proxy& p) {
    BodyState* b = p.body ? p.body : p.loose->owner;
    return b && b->body ? b->preVelocity : btVector3(0, 0, 0);
}

// Only the collider and its object decide this. The body is not looked at, since deliver makes its
// own checks on the body's object.
bool alive(const ContactSide& s) {
    Collider* c = s.collider.get();
    return c && !c->removed() && c->gameObject() && !c->gameObject()->destroyed();
}

// Calls f on every live component of the object, the ones there now.
template <class F>
void deliver(GameObject* o, F&& f) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    // The count is taken before the first call, so components added by a handler wait for a later
    // event. The second bound in the loop covers a handler that shortens the list.
    size_t n = o->components().size();
    for (size_t i = 0; i < n && i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c->removed()) continue;
        f(c);
        if (o->destroyed()) return;
    }
}

// The collider's object hears first, then the body's. When both are the same object it is told
// once, not twice.
template <class F>
void deliverSide(const ContactSide& s, F&& f) {
    GameObject* a = s.colliderObject.get();
    GameObject* b = s.bodyObject.get();
    deliver(a, f);
    if (b && b != a) deliver(b, f);
}

// The record is kept from a's side, so b's view is its mirror: a relative velocity of (0, -3, 0)
// for a reads (0, 3, 0) for b, and each point's normal and colliders are turned round too.
Collision collisionFor(const PairRecord& r, bool forA) {
    const ContactSide& other = forA ? r.b : r.a;
    Collision c;
    c.collider = other.collider.get();
    c.rigidbody = other.body.get();
    c.gameObject = other.bodyObject ? other.bodyObject.get() : other.colliderObject.get();
    c.relativeVelocity = forA ? r.relativeVelocity : -r.relativeVelocity;
    c.contacts = r.points;
    if (!forA)
        for (ContactPoint& p : c.contacts) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
    return c;
}

}  // namespace

void PhysicsImpl::gatherPairs() {
    std::map<std::pair<uint64_t, uint64_t>, PairRecord> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while two bounds overlap, even if the shapes do not touch, so an
        // empty one is no contact.
        if (m->getNumContacts() == 0) continue;
        auto* pa = static_cast<Proxy*>(m->getBody0()->getUserPointer());
        auto* pb = static_cast<Proxy*>(m->getBody1()->getUserPointer());
        if (!pa || !pb) continue;
        bool trigger = (pa->loose && pa->loose->trigger) || (pb->loose && pb->loose->trigger);
        // Bullet may list the two objects in either order. The lower id always becomes side a: ids
        // 7 and 3 give the key (3, 7) whichever comes first, so the pair matches its record from
        // the step before.
        bool swap = pa->id > pb->id;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A trigger point at distance 0.01 is dropped and one at -0.01 counts. The record is
            // made only after this test, so a trigger pair with no point left does not appear at
            // all.
            if (trigger && pt.getDistance() > kTriggerDistance) continue;
            Collider* ca = colliderOf(*pa, pt.m_index0);
            Collider* cb = colliderOf(*pb, pt.m_index1);
            if (!ca || !cb) continue;
            ContactPoint cp;
            cp.point = vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = vec(pt.m_normalWorldOnB);
            cp.thisCollider = ca;
            cp.otherCollider = cb;
            cp.separation = pt.getDistance();
            if (swap) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
            auto key = swap ? std::make_pair(pb->id, pa->id) : std::make_pair(pa->id, pb->id);
            // The first accepted point settles the record's sides and velocity; later points, from
            // this manifold or another with the same key, are only appended. Two bodies touching
            // through several children are thus one pair, while each point names its own
            // colliders.
            auto [it, fresh] = now.try_emplace(key);
            PairRecord& r = it->second;
            if (fresh) {
                r.trigger = trigger;
                r.a = swap ? sideOf(*pb, cb) : sideOf(*pa, ca);
                r.b = swap ? sideOf(*pa, ca) : sideOf(*pb, cb);
                btVector3 rel =
                    swap ? velocityOf(*pb) - velocityOf(*pa) : velocityOf(*pa) - velocityOf(*pb);
                r.relativeVelocity = vec(rel);
            }
            r.points.push_back(cp);
        }
    }
    for (auto& [key, rec] : now) {
        rec.seen = stepIndex;
        // The event takes a copy of the record, so it stays whole after `pairs` is replaced below.
        events.push_back({pairs.count(key) ? EventKind::Stay : EventKind::Enter, rec});
    }
    // An Exit carries the last step's record, its points included. A pair with a side no longer
    // alive ends without one.
    for (auto& [key, rec] : pairs)
        if (!now.count(key) && alive(rec.a) && alive(rec.b))
            events.push_back({EventKind::Exit, rec});
    pairs = std::move(now);
}

void PhysicsImpl::dispatch() {
    std::vector<PairEvent> batch;
    // Handlers run on a private batch: whatever they cause to be queued lands in the emptied
    // `events` and cannot disturb this loop.
    batch.swap(events);
    static const char* const kCollision[] = {"onCollisionEnter", "onCollisionStay",
                                             "onCollisionExit"};
    static const char* const kTrigger[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit"};
    for (PairEvent& e : batch) {
        const PairRecord& r = e.pair;
        int k = int(e.kind);
        if (!r.trigger) {
            Collision forA = collisionFor(r, true);
            Collision forB = collisionFor(r, false);
            auto call = [k](const Collision& col) {
                return [k, &col](Component* c) {
                    guard(c, kCollision[k], [&] {
                        if (k == 0)
                            c->onCollisionEnter(col);
                        else if (k == 1)
                            c->onCollisionStay(col);
                        else
                            c->onCollisionExit(col);
                    });
                };
            };
            if (alive(r.a) && alive(r.b)) deliverSide(r.a, call(forA));
            // Checked again because a's handlers may just have destroyed either side.
            if (alive(r.a) && alive(r.b)) deliverSide(r.b, call(forB));
        } else {
            auto call = [k](const Ref<Collider>& arg) {
                // The handle is captured, not a bare pointer, and resolved for each component:
                // once one handler destroys the other collider, the remaining components are not
                // called.
                return [k, arg](Component* c) {
                    Collider* other = arg.get();
                    if (!other) return;
                    guard(c, kTrigger[k], [&] {
                        if (k == 0)
                            c->onTriggerEnter(*other);
                        else if (k == 1)
                            c->onTriggerStay(*other);
                        else
                            c->onTriggerExit(*other);
                    });
                };
            };
            if (alive(r.a) && alive(r.b)) deliverSide(r.a, call(r.b.collider));
            if (alive(r.a) && alive(r.b)) deliverSide(r.b, call(r.a.collider));
        }
    }
}

}  // namespace engine
