#pragma once
// Scene objects: name, tag, layer, active flag, parent and ordered children, a transform
// and components. Find rules and lifetimes live in Scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/kind.h"
#include "engine/core/ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class Component;
class Scene;
struct ClassInfo;

enum class Space { Self, World };

namespace detail {
// The T part of a component, or null (component.h defines it).
template <class T>
T* componentAs(Component* c);
}  // namespace detail

// Which of the per-frame steps a component class has its own version of. The scene keeps a
// list per step with only those components, so a class without a late step costs nothing in
// the late-step pass. A step the class hides from outside code counts as its own.
enum StepBits : uint8_t { kUpdateStep = 1, kFixedStep = 2, kLateStep = 4, kAllSteps = 7 };
namespace detail {
template <class T>
constexpr uint8_t stepMask() {
    using Base = void (Component::*)();
    uint8_t m = 0;
    if constexpr (requires { &T::update; }) {
        if (!std::is_same_v<decltype(&T::update), Base>) m |= kUpdateStep;
    } else {
        m |= kUpdateStep;
    }
    if constexpr (requires { &T::fixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::fixedUpdate), Base>) m |= kFixedStep;
    } else {
        m |= kFixedStep;
    }
    if constexpr (requires { &T::lateUpdate; }) {
        if (!std::is_same_v<decltype(&T::lateUpdate), Base>) m |= kLateStep;
    } else {
        m |= kLateStep;
    }
    return m;
}
}  // namespace detail

class GameObject final : public Object {
  public:
    ~GameObject() override;

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    Scene& scene() const { return *scene_; }

    // --- activity and lifetime ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }  // marked; freed at the end of the frame
    uint64_t serial() const { return serial_; }    // creation order within the scene

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    GameObject* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    const std::vector<GameObject*>& children() const { return children_; }
    // Child by index, active or not; a missing index stops the operation (MissingObject).
    GameObject* child(int index) const;
    // A direct child by name ("a/b" walks down), active or not; nullptr when there is none.
    GameObject* findChild(std::string_view nameOrPath) const;
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isChildOf(const GameObject* ancestor) const;  // true for itself too

    // --- transform (positions in metres, angles in degrees) ---
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        touch();
    }
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q) {
        localRot_ = q.normalized();
        touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void translate(Vec3 d, Space space = Space::Self);
    void rotate(Vec3 euler, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const;  // with scale
    Vec3 inverseTransformVector(Vec3 v) const;

    // Stamp of the last change to this object's or an ancestor's placement; the physics layer
    // uses it to tell code moving a body from the body moving itself.
    uint64_t poseStamp() const;
    // How many pose watchers (colliders, say) sit on this object and below it. A placement
    // change of a watched object puts it on the scene's list of moved objects, so a system
    // that keeps copies of poses visits only what moved (Scene::takeMovedObjects).
    uint32_t poseWatchers() const { return poseWatchers_; }

    // --- components ---
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... A>
    T* addComponent(A&&... a) {
        auto c = std::make_unique<T>(std::forward<A>(a)...);
        T* raw = c.get();
        attach(std::move(c), nullptr, detail::stepMask<T>(), detail::typeKey<T>());
        return raw;
    }
    Component* addComponent(
        std::string_view className);  // through the registry; nullptr if unknown
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get()); t && !isRemoved(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get()); t && !isRemoved(c.get())) out.push_back(t);
        return out;
    }
    Component* getComponent(std::string_view className) const;
    // Self first, then each ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Self first, then children depth first; inactive children only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    // --- messages ---
    // Calls the method on every component of this object that has it (disabled ones too).
    // Inactive objects get no messages; no receiver is not an error. Returns receivers reached.
    int sendMessage(std::string_view method, const Arg& arg = {});
    int broadcastMessage(std::string_view method, const Arg& arg = {});  // self and descendants

  private:
    friend class Scene;
    friend class Component;
    GameObject() = default;

    void touch();
    // Drops the remembered world placement of this object and of everything below it.
    void forgetPlacement();
    void rememberedBelow() const;
    void attach(std::unique_ptr<Component> c, const ClassInfo* cls, uint8_t steps,
                const void* typeKey);
    static bool isRemoved(const Component* c);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get()); t && !isRemoved(c.get())) out.push_back(t);
        for (GameObject* c : children_) c->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool everActive_ = false;
    bool freeing_ = false;  // being freed at this frame end
    uint64_t serial_ = 0;
    uint64_t poseStamp_ = 0;
    uint32_t poseWatchers_ = 0;
    int32_t movedSlot_ = -1;  // index in the scene's list of moved objects, or -1
    // Where the object sits in the scene's list and in its name and tag buckets.
    uint32_t objectSlot_ = 0, nameSlot_ = 0, tagSlot_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    // World rotation and position as last worked out, each valid while its bit is set; every
    // placement change here or above clears them. kPlacedBelow: this object or one below it
    // may hold one (then so do all its ancestors), so clearing stops where nothing is kept.
    enum : uint8_t { kRotationKept = 1, kPositionKept = 2, kPlacedBelow = 4 };
    mutable uint8_t placementKept_ = 0;
    mutable Quat worldRot_{};
    mutable Vec3 worldPos_{};
};

}  // namespace engine
