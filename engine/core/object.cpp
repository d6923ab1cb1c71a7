/*
 * Keeps the tree of scene objects: active state, parent links, placement and component callbacks.
 * Placement is stored relative to the parent; world position and rotation are worked out on demand
 * and remembered until touch(), which the placement setters end in, drops them for the whole
 * subtree. Active state is instead pushed down from setActive() or setParent() through
 * refreshActive(). Component callbacks go through guard(), so one that throws is logged and the
 * walk goes on.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <unordered_set>

#include "engine/assets/registry.h"
#include "engine/core/component.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// Defined here, where Component is a complete type, because destroying the unique_ptr list needs
// its destructor.
GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (scene_) scene_->renamed(this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (scene_) scene_->retagged(this, old);
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recursion ends where the effective state does not change. If the parent wakes up but activeSelf_
// is false here, now stays false and nothing below is visited, which is right because the
// descendants were already inactive.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    bool live = scene_ && !scene_->isPrototypeStore();
    if (live) {
        if (now) {
            everActive_ = true;
            // Components added by this object's set-up are handled by attach(): walk by index.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c->removed_) continue;
                if (!c->setupDone_) {
                    // Set before the call, so a setup that throws is not tried again on the next
                    // activation and a nested activation does not run it twice.
                    c->setupDone_ = true;
                    guard(c, "setup", [c] { c->setup(); });
                }
                // The nested refreshActive() has by then dealt with the components and children,
                // so carrying on would enable things on an inactive object.
                if (!activeInHierarchy_) return;  // set-up deactivated us
                if (c->enabled_ && !c->enabledCalled_ && !c->removed_) {
                    c->enabledCalled_ = true;
                    guard(c, "onEnable", [c] { c->onEnable(); });
                }
                if (!c->startDone_) scene_->queueStart(c);
                c->refreshStep();
            }
        } else {
            for (auto& cp : components_) {
                Component* c = cp.get();
                c->stepReady_ = false;
                c->stopAllSequences();
                // Pairs the callbacks: a component whose onEnable was not called gets no onDisable
                // either.
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    guard(c, "onDisable", [c] { c->onDisable(); });
                }
            }
        }
    }
    // Passes the field rather than now, since a callback above may have changed it again.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size()))
        throw MissingObject("\"" + name_ + "\" has no child " + std::to_string(index));
    return children_[index];
}

// Takes one path part per round and picks the first child of that name in sibling order. For "a/b"
// slash is 1, so part is "a", and the rest, "b", is looked up below it. An empty path gives null,
// not the object itself.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // isChildOf() is true for the object itself, so this also stops it from becoming its own
    // parent. A cycle would make the loops that climb parent_ endless.
    if (parent && parent->isChildOf(this)) {
        log("cannot make \"", name_, "\" a child of its own descendant \"", parent->name_, "\"");
        return;
    }
    if (parent && parent->scene_ != scene_) {
        log("cannot make \"", name_, "\" a child of \"", parent->name_, "\" of another scene");
        return;
    }
    Vec3 wp{};
    Quat wr{};
    Vec3 ws{};
    if (worldPositionStays) {
        // Read while parent_ still points to the old parent, since the world values are derived
        // through it.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    const int watchers = static_cast<int>(poseWatchers_);
    if (parent_) {
        if (watchers && scene_) scene_->watchPose(*parent_, -watchers);
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    forgetPlacement();
    if (scene_) scene_->reshaped();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (watchers && scene_) scene_->watchPose(*parent_, watchers);
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 6 under a parent scale of 2 gives local 3. A parent axis of scale 0 cannot
        // be divided out, so the world number is taken as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    touch();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so the size counts the other siblings and equals the last place.
    // Among three children, the 1 << 30 of setAsLastSibling() becomes 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    if (scene_) scene_->reshaped();
    sib.insert(sib.begin() + index, this);
}

// --- transform ---

void GameObject::touch() {
    forgetPlacement();
    poseStamp_ = scene_ ? scene_->nextPoseStamp() : poseStamp_ + 1;
    if (poseWatchers_ && scene_) scene_->noteMoved(this);
}

uint64_t GameObject::poseStamp() const {
    uint64_t s = 0;
    // Own stamp 5 under a parent stamped 9 gives 9: moving an ancestor shows up here without the
    // descendants' stamps being written.
    for (const GameObject* o = this; o; o = o->parent_) s = std::max(s, o->poseStamp_);
    return s;
}

Vec3 GameObject::transformPoint(Vec3 p) const {
    // Scale, then rotate, then shift, and on up to the root. With scale 2, no rotation and
    // position x 1, local x 3 becomes 3 * 2 + 1 = 7.
    Vec3 local = localRot_ * scale(localScale_, p) + localPos_;
    return parent_ ? parent_->transformPoint(local) : local;
}

Vec3 GameObject::inverseTransformPoint(Vec3 p) const {
    // Undoes the outermost ancestor first, the reverse of transformPoint(): x 7 becomes (7 - 1) /
    // 2 = 3. An axis of scale 0 has lost its coordinate, so it comes back as 0.
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(p) : p;
    Vec3 v = localRot_.inverse() * (inParent - localPos_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vec3 GameObject::transformVector(Vec3 v) const {
    Vec3 local = localRot_ * scale(localScale_, v);
    return parent_ ? parent_->transformVector(local) : local;
}

Vec3 GameObject::inverseTransformVector(Vec3 v) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformVector(v) : v;
    Vec3 r = localRot_.inverse() * inParent;
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

void GameObject::forgetPlacement() {
    // Stopping here is correct because rememberedBelow() marks the holder of a remembered value
    // and all its ancestors: an unmarked object has nothing kept at or beneath it. Code that sets
    // a kept bit must therefore call it.
    if (!(placementKept_ & kPlacedBelow)) return;
    placementKept_ = 0;
    for (GameObject* c : children_) c->forgetPlacement();
}

// Climbs only to the first marked object, since those above it are marked already.
void GameObject::rememberedBelow() const {
    for (const GameObject* o = this; o && !(o->placementKept_ & kPlacedBelow); o = o->parent_)
        o->placementKept_ |= kPlacedBelow;
}

// Both are worked out exactly as without the memory (the same operations in the same order),
// so a remembered answer is the very value a fresh one would be.
Vec3 GameObject::position() const {
    if (placementKept_ & kPositionKept) return worldPos_;
    worldPos_ = parent_ ? parent_->transformPoint(localPos_) : localPos_;
    placementKept_ |= kPositionKept;
    rememberedBelow();
    return worldPos_;
}

void GameObject::setPosition(Vec3 p) {
    localPos_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

Quat GameObject::rotation() const {
    if (placementKept_ & kRotationKept) return worldRot_;
    worldRot_ = parent_ ? parent_->rotation() * localRot_ : localRot_;
    placementKept_ |= kRotationKept;
    rememberedBelow();
    return worldRot_;
}

void GameObject::setRotation(Quat q) {
    localRot_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    touch();
}

void GameObject::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 GameObject::lossyScale() const {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    return scale(ps, localScale_);
}

void GameObject::translate(Vec3 d, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void GameObject::rotate(Vec3 euler, Space space) {
    Quat q = Quat::euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRot_ * q);
    else
        setRotation(q * rotation());
}

void GameObject::rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRot_ * Quat::angleAxis(degrees, axis));
    else
        setRotation(Quat::angleAxis(degrees, axis) * rotation());
}

void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void GameObject::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // Closer than a millionth of a metre there is no usable direction, so the rotation stays.
    if (d.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, up));
}

// --- components ---

bool GameObject::isRemoved(const Component* c) {
    return c->removed_;
}

// Without a scene, or in the prototype store, the component is only stored. On an inactive object
// it is also announced to the scene, but setup waits for refreshActive().
void GameObject::attach(std::unique_ptr<Component> c, const ClassInfo* cls, uint8_t steps,
                        const void* typeKey) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->steps_ = steps;
    raw->class_ = cls ? cls : Registry::get().find(std::type_index(typeid(*raw)));
    raw->typeKey_ = typeKey ? typeKey : raw->class_ ? raw->class_->typeKey : nullptr;
    components_.push_back(std::move(c));
    if (!scene_ || scene_->isPrototypeStore()) return;
    scene_->componentAdded(raw);
    if (activeInHierarchy_) {
        raw->setupDone_ = true;
        guard(raw, "setup", [raw] { raw->setup(); });
        if (activeInHierarchy_ && raw->enabled_ && !raw->removed_) {
            raw->enabledCalled_ = true;
            guard(raw, "onEnable", [raw] { raw->onEnable(); });
        }
        scene_->queueStart(raw);
    }
}

Component* GameObject::addComponent(std::string_view className) {
    const ClassInfo* cls = Registry::get().find(className);
    if (!cls) {
        log("no component class \"", className, "\" to add to \"", name_, "\"");
        return nullptr;
    }
    auto c = cls->create();
    Component* raw = c.get();
    attach(std::move(c), cls, cls->steps, cls->typeKey);
    return raw;
}

Component* GameObject::getComponent(std::string_view className) const {
    for (auto& c : components_)
        if (!c->removed_ && c->className() == className) return c.get();
    return nullptr;
}

namespace {
// A name that no class registers reaches nothing anywhere: a fault in the sender, said once.
void checkMessageName(std::string_view method) {
    if (Registry::get().knowsMethod(method)) return;
    static std::unordered_set<std::string> said;
    // insert() reports true only for a new name, so a message sent each frame is logged once.
    if (said.insert(std::string(method)).second)
        log("message \"", method, "\": no class has a method of that name");
}
}  // namespace

int GameObject::sendMessage(std::string_view method, const Arg& arg) {
    if (!activeInHierarchy_ || destroyed_) {
        checkMessageName(method);
        return 0;
    }
    int reached = 0;
    // A receiver may add components: walk by index over the ones there now.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->removed_ || !c->class_) continue;
        const MethodInfo* m = c->class_->method(method);
        if (!m) continue;
        // Counted before the call, so a receiver that throws still counts as reached.
        ++reached;
        guard(c, m->name.c_str(), [&] { m->call(*c, arg); });
    }
    if (!reached) checkMessageName(method);
    return reached;
}

int GameObject::broadcastMessage(std::string_view method, const Arg& arg) {
    int reached = sendMessage(method, arg);
    // Walks a copy because a receiver may re-parent or add children, which would invalidate
    // iterators into children_.
    std::vector<GameObject*> kids = children_;
    for (GameObject* k : kids) reached += k->broadcastMessage(method, arg);
    return reached;
}

}  // namespace engine
