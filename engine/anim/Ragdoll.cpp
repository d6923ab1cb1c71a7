#include "engine/anim/Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/RiderRig.h"
#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
constexpr float kEndBone = 0.15f;  // size of an end bone's box (head, hand, foot)

// The nearest ancestor of `o` among `set`.
GameObject* parentBone(GameObject* o, const std::vector<GameObject*>& set) {
    for (GameObject* p = o->parent(); p; p = p->parent())
        if (std::find(set.begin(), set.end(), p) != set.end()) return p;
    return nullptr;
}

// The first listed bone below `o` whose nearest listed parent is `o`.
GameObject* childBone(GameObject* o, const std::vector<GameObject*>& set) {
    for (GameObject* b : set)
        if (parentBone(b, set) == o) return b;
    return nullptr;
}

int dominantAxis(Vec3 v) {
    Vec3 a{std::abs(v.x), std::abs(v.y), std::abs(v.z)};
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}
}  // namespace

std::vector<GameObject*> Ragdoll::boneObjects() const {
    std::vector<GameObject*> out;
    if (!bones.empty()) {
        for (const auto& b : bones)
            if (GameObject* o = b.get()) out.push_back(o);
        return out;
    }
    for (const std::string& p : riderrig::bones())
        if (GameObject* o = obj().findChild(p)) out.push_back(o);
    return out;
}

void Ragdoll::setRagdoll(bool on) {
    if (on == active_) return;
    active_ = on;
    // The animator lets go of the bones while they fall and takes them back after.
    if (auto* a = getComponent<Animator>()) a->setEnabled(!on);
    if (on)
        fall();
    else
        stand();
}

void Ragdoll::fall() {
    std::vector<GameObject*> set = boneObjects();
    // Each bone's length: to its first child bone, or an end bone's size.
    std::vector<Vec3> reach(set.size());
    float total = 0;
    for (size_t i = 0; i < set.size(); ++i) {
        GameObject* c = childBone(set[i], set);
        reach[i] = c ? set[i]->inverseTransformPoint(c->position()) : Vec3{};
        total += std::max(reach[i].length(), kEndBone);
    }
    // The body it rode on (the moped) hands its motion on to the falling bones.
    Rigidbody* carrier = obj().getComponentInParent<Rigidbody>();
    saved_.clear();
    added_.clear();
    for (size_t i = 0; i < set.size(); ++i) {
        GameObject* b = set[i];
        saved_.push_back({b, b->localPosition(), b->localRotation()});
        float length = reach[i].length();
        auto* rb = b->addComponent<Rigidbody>();
        rb->mass = mass * std::max(length, kEndBone) / std::max(total, 1e-3f);
        rb->drag = 1;
        rb->angularDrag = 1;
        if (carrier) rb->setVelocity(carrier->pointVelocity(b->position()));
        added_.push_back(rb);
        if (length > 1e-3f) {
            // Thin enough that bones side by side (the thighs, the arms at the chest) do not
            // start inside each other; a bone and its parent overlap but never collide.
            auto* cap = b->addComponent<CapsuleCollider>();
            cap->setDirection(dominantAxis(reach[i]));
            cap->setRadius(std::clamp(length * 0.2f, 0.03f, 0.07f));
            cap->setHeight(std::max(length, 2 * cap->radius()));
            cap->setCenter(reach[i] * 0.5f);
            added_.push_back(cap);
        } else {
            auto* box = b->addComponent<BoxCollider>();
            box->setSize({kEndBone, kEndBone, kEndBone});
            added_.push_back(box);
        }
        if (GameObject* up = parentBone(b, set)) {
            auto* j = b->addComponent<CharacterJoint>();
            j->connectedBody = up->getComponent<Rigidbody>();
            j->anchor = {};
            Vec3 along = length > 1e-3f
                             ? reach[i]
                             : b->inverseTransformDirection(b->position() - up->position());
            j->axis = along.sqrLength() > 1e-8f ? along.normalized() : Vec3{0, 1, 0};
            j->swingAxis = dominantAxis(j->axis) == 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
            j->swing1Limit = j->swing2Limit = swingLimit;
            j->twistLimit = twistLimit;
            added_.push_back(j);
        }
    }
}

void Ragdoll::stand() {
    for (auto& c : added_)
        if (Component* p = c.get()) scene().destroy(p);
    added_.clear();
    for (const SavedPose& s : saved_)
        if (GameObject* b = s.bone.get()) {
            b->setLocalPosition(s.position);
            b->setLocalRotation(s.rotation);
        }
    saved_.clear();
}

void Ragdoll::onDestroy() {
    added_.clear();
    saved_.clear();
}

REGISTER_COMPONENT(Ragdoll) {
    REGISTER_FIELD(bones);
    REGISTER_FIELD(mass);
    REGISTER_FIELD(swingLimit);
    REGISTER_FIELD(twistLimit);
    c.method("enableRagdoll", &Ragdoll::enableRagdoll);
    c.method("disableRagdoll", &Ragdoll::disableRagdoll);
}

}  // namespace engine
